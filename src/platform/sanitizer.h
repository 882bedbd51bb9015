#pragma once
// Whether this build runs under the address sanitizer. Memory handed out in bulk (the object
// pool's blocks, arrays mapped on huge pages) would hide reads past an object, or after its
// release, from the sanitizer: under it every object and array takes an ordinary allocation.

namespace vantrel {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

} // namespace vantrel
