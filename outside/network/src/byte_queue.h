// A FIFO of bytes: appended at the back, taken from the front.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <openssl/crypto.h>

namespace network {

class ByteQueue {
 public:
  size_t size() const { return bytes_.size() - head_; }
  bool empty() const { return size() == 0; }
  // The bytes not taken yet, contiguous.
  const uint8_t* data() const { return bytes_.data() + head_; }

  void Append(const void* data, size_t n) {
    if (head_ > 0 && head_ >= bytes_.size() / 2) {
      bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
  }
  // Copies up to n bytes out and removes them; the count.
  size_t Take(void* out, size_t n) {
    n = n < size() ? n : size();
    memcpy(out, data(), n);
    Drop(n);
    return n;
  }
  void Drop(size_t n) {
    head_ += n < size() ? n : size();
    if (head_ == bytes_.size()) Clear();
  }
  void Clear() {
    bytes_.clear();
    head_ = 0;
  }
  // Clears and gives the memory back.
  void Release() {
    std::vector<uint8_t>().swap(bytes_);
    head_ = 0;
  }
  // Overwrites everything the queue ever held (taken bytes too), then
  // releases it: for queues that carried credentials.
  void Wipe() {
    bytes_.resize(bytes_.capacity());
    OPENSSL_cleanse(bytes_.data(), bytes_.size());
    Release();
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t head_ = 0;
};

}  // namespace network
