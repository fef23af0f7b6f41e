#pragma once

// VELTRANO_ASAN is defined when this file is compiled under AddressSanitizer (clang or gcc).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRANO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELTRANO_ASAN 1
#endif
