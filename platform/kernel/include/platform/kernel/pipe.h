// Named pipes "\\.\pipe\<name>" between the processes of the desktop, with
// overlapped I/O and I/O completion ports.
//
// A pipe is a Unix stream socket in the desktop folder; its server end
// holds a lock file beside it for as long as it lives, so a crashed server
// never keeps the name. One server instance per name. Both ends check that
// the peer runs as the same user. ReadFile/WriteFile on a pipe handle are
// byte-stream reads (whatever has arrived, up to the size asked) and whole
// writes; with an OVERLAPPED they always complete later: FALSE with
// ERROR_IO_PENDING, then the OVERLAPPED is filled (Internal = the Win32
// error, InternalHigh = bytes), its event (if any) is set and, when the
// handle is bound to a completion port, a packet is queued there.
#pragma once

#include "platform/kernel/handle.h"
#include "platform/wintypes.h"

#include <string_view>

constexpr DWORD PIPE_ACCESS_INBOUND = 0x00000001;
constexpr DWORD PIPE_ACCESS_OUTBOUND = 0x00000002;
constexpr DWORD PIPE_ACCESS_DUPLEX = 0x00000003;
constexpr DWORD FILE_FLAG_FIRST_PIPE_INSTANCE = 0x00080000;

constexpr DWORD PIPE_TYPE_BYTE = 0x00000000;
constexpr DWORD PIPE_TYPE_MESSAGE = 0x00000004;
constexpr DWORD PIPE_READMODE_BYTE = 0x00000000;
constexpr DWORD PIPE_READMODE_MESSAGE = 0x00000002;
constexpr DWORD PIPE_WAIT = 0x00000000;
constexpr DWORD PIPE_NOWAIT = 0x00000001;
constexpr DWORD PIPE_ACCEPT_REMOTE_CLIENTS = 0x00000000;
constexpr DWORD PIPE_REJECT_REMOTE_CLIENTS = 0x00000008;
constexpr DWORD PIPE_UNLIMITED_INSTANCES = 255;

// OVERLAPPED::Internal while the operation runs.
constexpr ULONG_PTR STATUS_PENDING = 0x00000103;
#define HasOverlappedIoCompleted(ov) (__atomic_load_n(&(ov)->Internal, __ATOMIC_ACQUIRE) != STATUS_PENDING)

// `name` must begin with "\\.\pipe\" (either separator, any case; the name
// after it is case-insensitive). Only byte pipes exist; one instance per
// name: a name a live server holds gives ERROR_ACCESS_DENIED with
// FILE_FLAG_FIRST_PIPE_INSTANCE and ERROR_PIPE_BUSY without. The buffer
// sizes and the time-out are accepted and not needed. INVALID_HANDLE_VALUE
// on failure.
HANDLE CreateNamedPipeA(LPCSTR name, DWORD open_mode, DWORD pipe_mode, DWORD max_instances, DWORD out_buffer_size,
                        DWORD in_buffer_size, DWORD default_timeout, LPSECURITY_ATTRIBUTES security_attributes);

// Server end: waits for a client. A client that came before gives FALSE
// with ERROR_PIPE_CONNECTED (or ERROR_NO_DATA when it has already gone);
// with an OVERLAPPED a wait gives FALSE with ERROR_IO_PENDING and completes
// (0 bytes) when the client arrives.
BOOL ConnectNamedPipe(HANDLE pipe, LPOVERLAPPED overlapped);
// Drops the client (its end sees the pipe closed) and fails the pending
// operations with ERROR_PIPE_NOT_CONNECTED; ConnectNamedPipe may follow.
BOOL DisconnectNamedPipe(HANDLE pipe);

// The process ids of a connected pipe's two ends, on either end's handle:
// the peer's from its socket credentials (taken when it connected), ours
// for our own end. FALSE with ERROR_PIPE_NOT_CONNECTED without a peer.
BOOL GetNamedPipeClientProcessId(HANDLE pipe, ULONG* client_process_id);
BOOL GetNamedPipeServerProcessId(HANDLE pipe, ULONG* server_process_id);

// Result of an overlapped operation; with `wait` it blocks until the
// operation has completed, else gives ERROR_IO_INCOMPLETE while it runs.
BOOL GetOverlappedResult(HANDLE file, LPOVERLAPPED overlapped, LPDWORD bytes, BOOL wait);
// Cancels every pending operation of the handle (from any thread): each
// completes with ERROR_OPERATION_ABORTED before CancelIo returns.
BOOL CancelIo(HANDLE file);

// Completion ports. CreateIoCompletionPort(INVALID_HANDLE_VALUE, 0, 0, n)
// makes a port; with a pipe handle and a port it binds the pipe to the port
// under `key` and returns the port. The concurrency value is not used.
HANDLE CreateIoCompletionPort(HANDLE file, HANDLE existing_port, ULONG_PTR key, DWORD concurrent_threads);
// Takes the next packet. TRUE for a successful operation or a posted
// packet; FALSE with *overlapped set and the operation's error for a failed
// one; FALSE with *overlapped null and WAIT_TIMEOUT (258) after `ms`
// (layer clock), or ERROR_ABANDONED_WAIT_0 when the port is closed.
BOOL GetQueuedCompletionStatus(HANDLE port, LPDWORD bytes, ULONG_PTR* key, LPOVERLAPPED* overlapped, DWORD ms);
BOOL PostQueuedCompletionStatus(HANDLE port, DWORD bytes, ULONG_PTR key, LPOVERLAPPED overlapped);

namespace platform {

// True for "\\.\pipe\..." names (either separator, any case).
bool IsPipeName(std::string_view name);

// The client end of a pipe, as CreateFileA opens it: `access` holds
// GENERIC_READ (0x80000000) and/or GENERIC_WRITE (0x40000000), `overlapped`
// is FILE_FLAG_OVERLAPPED. Opens once, never waits for a server:
// ERROR_FILE_NOT_FOUND when no server has the name, ERROR_PIPE_BUSY when
// its instance has a client already, ERROR_ACCESS_DENIED when the server
// runs as another user. INVALID_HANDLE_VALUE on failure.
HANDLE OpenPipeClient(std::string_view name, DWORD access, bool overlapped);

}  // namespace platform
