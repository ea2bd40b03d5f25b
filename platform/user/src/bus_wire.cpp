// Framing of the desktop bus: window records and frames.
#include "bus_wire.h"

#include <sys/socket.h>

#include <cerrno>

namespace platform::user::detail::wire {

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
  w.I64(i.id);
  w.U64(i.z_stamp);
}

bus::WindowInfo ReadInfo(Reader& r) {
  bus::WindowInfo i;
  i.hwnd = r.U32();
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
  w.U32(static_cast<uint32_t>(kFrameHeader + payload.size()));
  w.U8(type);
  w.U8(0);
  w.U8(0);
  w.U8(0);
  w.U64(id);
  w.buf += payload;
  return w.buf;
}

FrameInput::Status FrameInput::ReadFrom(int fd, const Handler& on_frame) {
  for (;;) {
    char* into;
    size_t want;
    if (head_have_ < sizeof(head_)) {
      into = reinterpret_cast<char*>(head_) + head_have_;
      want = sizeof(head_) - head_have_;
    } else {
      into = body_.data() + body_have_;
      want = body_.size() - body_have_;
    }
    ssize_t r = recv(fd, into, want, 0);
    if (r == 0) return Status::Closed;
    if (r < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK ? Status::Open : Status::Closed;
    }
    if (head_have_ < sizeof(head_)) {
      head_have_ += static_cast<size_t>(r);
      if (head_have_ < sizeof(head_)) continue;
      Reader head(reinterpret_cast<const char*>(head_), sizeof(head_));
      uint32_t len = head.U32();
      if (len < kFrameHeader || len > kMaxFrame) return Status::Bad;  // not ours: drop the link
      body_.assign(len, '\0');
      body_have_ = 0;
      continue;
    }
    body_have_ += static_cast<size_t>(r);
    if (body_have_ < body_.size()) continue;
    head_have_ = 0;
    Reader all(body_.data(), body_.size());
    uint8_t type = all.U8();
    all.U8();
    all.U8();
    all.U8();
    uint64_t id = all.U64();
    Reader payload(all.p, all.n);
    const bool taken = on_frame(type, id, payload);
    body_.clear();
    body_.shrink_to_fit();  // a big frame's buffer does not stay with the link
    body_have_ = 0;
    if (!taken) return Status::Bad;
  }
}

}  // namespace platform::user::detail::wire
