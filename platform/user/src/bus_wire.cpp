// Framing of the desktop bus: window records and frames.
#include "bus_wire.h"

#include <algorithm>
#include <cstring>

#include <sys/socket.h>

#include <cerrno>

namespace platform::user::detail::wire {

// The fields carry no tags, so their order and widths are the format: a change here needs the same
// change in ReadInfo.
void WriteInfo(Writer& w, const bus::WindowInfo& i) {
  w.U32(i.hwnd);
  w.Str(i.class_name);
  w.Str(i.text);
  w.U32(i.style);
  w.U32(i.ex_style);
  w.U32(i.parent);
  w.U32(i.owner);
  w.U32(i.thread_id);
  w.U32(i.process_id);
  w.Rect(i.window);
  w.Rect(i.client);
  w.U8(i.visible ? 1 : 0);
  w.U8(i.enabled ? 1 : 0);
  w.U8(i.painted ? 1 : 0);
  w.I64(i.id);
  w.U64(i.z_stamp);
}

bus::WindowInfo ReadInfo(Reader& r) {
  bus::WindowInfo i;
  i.hwnd = r.U32();
  // A name or text over its limit leaves the reader not ok and the remaining fields 0, so the
  // record counts only if `r.ok` still holds afterwards.
  i.class_name = r.Bytes(kMaxClassName);
  i.text = r.Bytes(kMaxText);
  i.style = r.U32();
  i.ex_style = r.U32();
  i.parent = r.U32();
  i.owner = r.U32();
  i.thread_id = r.U32();
  i.process_id = r.U32();
  i.window = r.Rect();
  i.client = r.Rect();
  i.visible = r.U8() != 0;
  i.enabled = r.U8() != 0;
  i.painted = r.U8() != 0;
  i.id = r.I64();
  i.z_stamp = r.U64();
  return i;
}

void WriteInput(Writer& w, const InputAction& a) {
  w.U32(static_cast<uint32_t>(a.kind));
  w.U32(static_cast<uint32_t>(a.button));
  w.U8(a.client ? 1 : 0);
  w.I32(a.point.x);
  w.I32(a.point.y);
  w.I32(a.wheel);
  w.U32(a.vk);
  w.Str(a.text);
}

InputAction ReadInput(Reader& r) {
  InputAction a;
  uint32_t kind = r.U32();
  uint32_t button = r.U32();
  a.client = r.U8() != 0;
  a.point.x = r.I32();
  a.point.y = r.I32();
  a.wheel = r.I32();
  a.vk = r.U32();
  a.text = r.Bytes(kMaxText);
  // Checked as plain numbers before the casts below. The action is returned either way, so the
  // caller must look at `r.ok`, as DeliverInput does.
  if (kind < static_cast<uint32_t>(InputKind::MouseMove) || kind > static_cast<uint32_t>(InputKind::Text) ||
      button > static_cast<uint32_t>(MouseButton::Middle) || a.vk > 0xFF) {
    r.ok = false;
  }
  a.kind = static_cast<InputKind>(kind);
  a.button = static_cast<MouseButton>(button);
  return a;
}

std::string Frame(uint8_t type, uint64_t id, const std::string& payload) {
  Writer w;
  // The length leaves out its own four bytes: a payload of 5 bytes announces 17 and takes 21 on
  // the wire.
  w.U32(static_cast<uint32_t>(kFrameHeader + payload.size()));
  w.U8(type);
  w.U8(0);
  w.U8(0);
  w.U8(0);
  w.U64(id);
  w.buf += payload;
  return w.buf;
}

// Input may break off anywhere, even inside the length. The members keep what has come so far, and
// the next call goes on from there.
FrameInput::Status FrameInput::Take(const char* bytes, size_t n, const Handler& on_frame) {
  while (n > 0) {
    if (head_have_ < sizeof(head_)) {
      const size_t part = std::min(n, sizeof(head_) - head_have_);
      std::memcpy(head_ + head_have_, bytes, part);
      head_have_ += part;
      bytes += part;
      n -= part;
      if (head_have_ < sizeof(head_)) break;
      Reader head(reinterpret_cast<const char*>(head_), sizeof(head_));
      uint32_t len = head.U32();
      // The lower bound ensures a body that holds type and id, the upper one limits what the
      // resize below can allocate.
      if (len < kFrameHeader || len > kMaxFrame) return Status::Bad;  // not ours: drop the link
      body_.resize(len);
      body_have_ = 0;
      continue;
    }
    const size_t part = std::min(n, body_.size() - body_have_);
    std::memcpy(body_.data() + body_have_, bytes, part);
    body_have_ += part;
    bytes += part;
    n -= part;
    if (body_have_ == body_.size() && !Deliver(on_frame)) return Status::Bad;
  }
  return Status::Open;
}

bool FrameInput::Deliver(const Handler& on_frame) {
  // The next bytes belong to a new length. The body itself is cleared only after the handler,
  // because `payload` points into it.
  head_have_ = 0;
  Reader all(body_.data(), body_.size());
  uint8_t type = all.U8();
  // The three filler bytes are skipped without a look at their value.
  all.U8();
  all.U8();
  all.U8();
  uint64_t id = all.U64();
  Reader payload(all.p, all.n);
  const bool taken = on_frame(type, id, payload);
  body_.clear();
  if (body_.capacity() > kKeptBody) body_.shrink_to_fit();  // a big frame's buffer does not stay with the link
  body_have_ = 0;
  return taken;
}

FrameInput::Status FrameInput::ReadFrom(int fd, const Handler& on_frame) {
  // Small frames come several to a read; the rest of a large body is read
  // straight into it. A read that did not fill its buffer took all there
  // was: poll tells when more comes.
  char chunk[16384];
  for (;;) {
    // With 20000 bytes of a body still to come they are read in place; with 10000 the chunk is
    // used, which may also take in following frames. A read in place asks for no more than the
    // rest of the body, so it cannot run into the next frame.
    const bool into_body = head_have_ == sizeof(head_) && body_.size() - body_have_ >= sizeof(chunk);
    char* into = into_body ? body_.data() + body_have_ : chunk;
    const size_t want = into_body ? body_.size() - body_have_ : sizeof(chunk);
    ssize_t r = recv(fd, into, want, 0);
    // The peer has closed; a frame only partly received is never handed on.
    if (r == 0) return Status::Closed;
    if (r < 0) {
      if (errno == EINTR) continue;
      // An empty socket is the normal end of reading, any other error ends the link.
      return errno == EAGAIN || errno == EWOULDBLOCK ? Status::Open : Status::Closed;
    }
    if (into_body) {
      body_have_ += static_cast<size_t>(r);
      if (body_have_ == body_.size() && !Deliver(on_frame)) return Status::Bad;
    } else if (Take(chunk, static_cast<size_t>(r), on_frame) == Status::Bad) {
      return Status::Bad;
    }
    if (static_cast<size_t>(r) < want) return Status::Open;
  }
}

}  // namespace platform::user::detail::wire
