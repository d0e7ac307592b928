#pragma once

namespace loan {

// The decimal separator TextToReal accepts: one character, '.' until the
// window layer sets it from the user's locale. Read and written on the UI thread.
char32_t DecimalSeparator() noexcept;
void SetDecimalSeparator(char32_t separator) noexcept;

} // namespace loan
