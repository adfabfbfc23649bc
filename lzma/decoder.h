#pragma once

enum class DecodeResult { success, data_error };

// Unpacks the data behind the stream's header into the kernel area, until `kernel_size` bytes are
// written or an end marker comes. Writes nothing else but the probability workspace.
//
// Requires a header that `read_stream_header` accepted, and a `kernel_size` within the area's room.
//
// It is a data error when the input runs out or a match reaches back before the first byte. The
// format has no checksum, so other damage yields wrong bytes and success.
[[nodiscard]] DecodeResult decode_kernel_stream();
