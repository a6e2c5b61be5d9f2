#pragma once

namespace platform {

// How a URLLoader hands out the body: TEXT as UTF-8 text (a leading byte-order mark dropped),
// BINARY as the bytes exactly as they came.
enum class URLLoaderDataFormat { TEXT, BINARY };

}  // namespace platform
