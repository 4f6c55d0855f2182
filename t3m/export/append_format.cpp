// printf-style text added to the end of a string, for the text formats.
#include "t3m/export/append_format.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

using Wide = unsigned __int128;

constexpr int kDigits = 9;
constexpr uint32_t kLeast = 100000000;  // the smallest nine-digit number
constexpr int kWideBits = 128;

// The number of bits up to the highest set one.
int BitWidth(Wide value) {
  const uint64_t high = static_cast<uint64_t>(value >> 64);
  const uint64_t low = static_cast<uint64_t>(value);
  if (high != 0) return 128 - __builtin_clzll(high);
  return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

// 10^0 to 10^31, the powers ScaledRounded can use.
struct PowersOfTen {
  Wide values[32];
  constexpr PowersOfTen() : values() {
    Wide power = 1;
    for (Wide& value : values) {
      value = power;
      power *= 10;
    }
  }
};
constexpr PowersOfTen kPowersOfTen;

Wide PowerOfTen(int exponent) { return kPowersOfTen.values[exponent]; }

// m * 2^e * 10^k rounded to a whole number, ties to even as printf rounds,
// where every step fits in 128 bits; false where one would not.
bool ScaledRounded(uint32_t m, int e, int k, uint64_t* result) {
  // Each power of ten takes at most 3.33 bits, so four per power bounds it.
  Wide numerator = m;
  Wide denominator = 1;
  if (k >= 0) {
    if (BitWidth(numerator) + 4 * k >= kWideBits) return false;
    numerator *= PowerOfTen(k);
  } else {
    if (4 * -k >= kWideBits || -k >= 32) return false;
    denominator = PowerOfTen(-k);
  }
  if (e >= 0) {
    if (BitWidth(numerator) + e >= kWideBits) return false;
    numerator <<= e;
  } else {
    if (BitWidth(denominator) - e >= kWideBits) return false;
    denominator <<= -e;
  }
  Wide quotient = numerator / denominator;
  const Wide remainder = numerator % denominator;
  const Wide rest = denominator - remainder;
  if (remainder > rest || (remainder == rest && (quotient & 1) != 0)) {
    ++quotient;
  }
  if (quotient >> 64 != 0) return false;
  *result = static_cast<uint64_t>(quotient);
  return true;
}

// The nine significant digits of a finite, non-zero magnitude m * 2^e, and
// the power of ten of the first; false where the arithmetic would not fit.
bool NineDigits(uint32_t m, int e, uint32_t* digits, int* exponent) {
  // From the power of two, times log10(2) as 1233 / 4096: one short of the
  // power of ten at most, which the count of digits the scaled value takes
  // corrects.
  const int two_power = 31 - __builtin_clz(m) + e;
  int guess = two_power >= 0 ? two_power * 1233 >> 12
                             : -((-two_power * 1233 + 4095) >> 12);
  for (int tries = 0; tries < 3; ++tries) {
    uint64_t scaled = 0;
    if (!ScaledRounded(m, e, kDigits - 1 - guess, &scaled)) return false;
    if (scaled >= 10 * uint64_t{kLeast}) {
      // Rounding can carry into a tenth digit: 999999999.5 is 1e9, which
      // is the next power of ten's 100000000.
      if (scaled == 10 * uint64_t{kLeast} && tries > 0) {
        *digits = kLeast;
        *exponent = guess + 1;
        return true;
      }
      ++guess;
    } else if (scaled < kLeast) {
      --guess;
    } else {
      *digits = static_cast<uint32_t>(scaled);
      *exponent = guess;
      return true;
    }
  }
  return false;
}

}  // namespace

void AppendFormat(std::string* out, const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  [[maybe_unused]] const int length =
      std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  assert(length >= 0 && static_cast<size_t>(length) < sizeof text);
  *out += text;
}

void AppendUnsigned(std::string* out, uint32_t value) {
  char text[10];
  int length = 0;
  do {
    text[sizeof text - ++length] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  out->append(text + sizeof text - length, static_cast<size_t>(length));
}

void AppendFloat9(std::string* out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const uint32_t field = bits >> 23 & 0xFF;
  const uint32_t fraction = bits & 0x7FFFFF;
  uint32_t digits = 0;
  int exponent = 0;
  if (field == 0xFF || (field == 0 && fraction == 0) ||
      !NineDigits(field == 0 ? fraction : fraction | 1u << 23,
                  field == 0 ? -149 : static_cast<int>(field) - 150, &digits,
                  &exponent)) {
    // Zero, infinities and NaNs, and magnitudes too large or small for the
    // arithmetic above, as printf writes them.
    AppendFormat(out, "%.9g", value);
    return;
  }
  if ((bits >> 31) != 0) *out += '-';
  char text[kDigits];
  for (int k = kDigits - 1; k >= 0; --k, digits /= 10) {
    text[k] = static_cast<char>('0' + digits % 10);
  }
  int used = kDigits;
  while (used > 1 && text[used - 1] == '0') --used;
  // As %g: plain where the exponent is from -4 up to one below the
  // precision, with a point only before digits that remain.
  if (exponent < -4 || exponent >= kDigits) {
    *out += text[0];
    if (used > 1) {
      *out += '.';
      out->append(text + 1, static_cast<size_t>(used - 1));
    }
    // A float's power of ten has two digits at most, as printf's has two
    // at least.
    const int size = exponent < 0 ? -exponent : exponent;
    *out += 'e';
    *out += exponent < 0 ? '-' : '+';
    *out += static_cast<char>('0' + size / 10);
    *out += static_cast<char>('0' + size % 10);
  } else if (exponent >= 0) {
    const int whole = exponent + 1;
    out->append(text, static_cast<size_t>(whole));
    if (used > whole) {
      *out += '.';
      out->append(text + whole, static_cast<size_t>(used - whole));
    }
  } else {
    *out += "0.";
    out->append(static_cast<size_t>(-exponent - 1), '0');
    out->append(text, static_cast<size_t>(used));
  }
}
