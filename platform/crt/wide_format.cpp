#include "crt/wide_format.h"

#include <algorithm>
#include <cstdint>

namespace crt {

namespace {

// Where the text goes: counts every unit, stores those that fit before the terminator.
class Sink {
 public:
  Sink(WCHAR* buffer, size_t capacity) : buffer_(buffer), capacity_(buffer ? capacity : 0) {}

  void Put(WCHAR c) {
    if (length_ + 1 < capacity_) buffer_[length_] = c;
    ++length_;
  }
  void Repeat(WCHAR c, size_t count) {
    size_t room = length_ + 1 < capacity_ ? capacity_ - 1 - length_ : 0;
    std::fill_n(buffer_ + std::min(length_, capacity_), std::min(count, room), c);
    length_ += count;
  }
  void Finish() {
    if (capacity_) buffer_[std::min(length_, capacity_ - 1)] = 0;
  }
  size_t length() const { return length_; }

 private:
  WCHAR* buffer_;
  size_t capacity_;
  size_t length_ = 0;
};

struct Spec {
  bool left = false;
  bool zero = false;
  bool alternate = false;
  size_t width = 0;
  bool has_precision = false;
  size_t precision = 0;
  char size = 0;  // 'h', 'l' or 0
  WCHAR conversion = 0;
};

// Reads decimal digits, holding the value to a bound that no buffer reaches.
size_t ReadNumber(const WCHAR*& p) {
  size_t n = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p) n = std::min<size_t>(n * 10 + (*p - u'0'), 1u << 30);
  return n;
}

// Reads a conversion after its '%'; false when the format ends inside it.
bool ReadSpec(const WCHAR*& p, Spec& spec) {
  for (;; ++p) {
    if (*p == u'-')
      spec.left = true;
    else if (*p == u'0')
      spec.zero = true;
    else if (*p == u'#')
      spec.alternate = true;
    else
      break;
  }
  spec.width = ReadNumber(p);
  if (*p == u'.') {
    ++p;
    spec.has_precision = true;
    spec.precision = ReadNumber(p);
  }
  if (*p == u'l' || *p == u'h') spec.size = static_cast<char>(*p++);
  if (!*p) return false;
  spec.conversion = *p++;
  return true;
}

void Pad(Sink& out, const Spec& spec, size_t length, bool before) {
  if (spec.width > length && spec.left != before) out.Repeat(u' ', spec.width - length);
}

void PutText(Sink& out, const Spec& spec, const WCHAR* wide, const char* narrow) {
  if (!wide && !narrow) wide = u"(null)";
  size_t limit = spec.has_precision ? spec.precision : SIZE_MAX;
  size_t length = 0;
  if (wide)
    while (length < limit && wide[length]) ++length;
  else
    while (length < limit && narrow[length]) ++length;
  Pad(out, spec, length, true);
  for (size_t i = 0; i < length; ++i)
    out.Put(wide ? wide[i] : static_cast<WCHAR>(static_cast<unsigned char>(narrow[i])));
  Pad(out, spec, length, false);
}

void PutNumber(Sink& out, const Spec& spec, uint32_t magnitude, bool negative) {
  WCHAR digits[16];
  size_t count = 0;
  bool upper = spec.conversion == u'X';
  unsigned base = (spec.conversion == u'x' || upper) ? 16 : 10;
  const WCHAR* alphabet = upper ? u"0123456789ABCDEF" : u"0123456789abcdef";
  for (uint32_t n = magnitude; n; n /= base) digits[count++] = alphabet[n % base];
  if (magnitude == 0 && !(spec.has_precision && spec.precision == 0)) digits[count++] = u'0';
  size_t zeros = spec.has_precision && spec.precision > count ? spec.precision - count : 0;
  const WCHAR* prefix = negative                                      ? u"-"
                        : (base == 16 && spec.alternate && magnitude) ? (upper ? u"0X" : u"0x")
                                                                      : u"";
  size_t prefix_length = negative ? 1 : (*prefix ? 2 : 0);
  size_t length = prefix_length + zeros + count;
  if (spec.zero && !spec.left && !spec.has_precision && spec.width > length) {
    zeros += spec.width - length;
    length = spec.width;
  }
  Pad(out, spec, length, true);
  for (size_t i = 0; i < prefix_length; ++i) out.Put(prefix[i]);
  out.Repeat(u'0', zeros);
  while (count) out.Put(digits[--count]);
  Pad(out, spec, length, false);
}

void PutConversion(Sink& out, const Spec& spec, va_list& args) {
  switch (spec.conversion) {
    case u's':
      if (spec.size == 'h')
        PutText(out, spec, nullptr, va_arg(args, const char*));
      else
        PutText(out, spec, va_arg(args, const WCHAR*), nullptr);
      break;
    case u'S': PutText(out, spec, nullptr, va_arg(args, const char*)); break;
    case u'c':
    case u'C': {
      int value = va_arg(args, int);
      bool narrow = spec.size == 'h' || spec.conversion == u'C';
      Pad(out, spec, 1, true);
      out.Put(narrow ? static_cast<WCHAR>(static_cast<unsigned char>(value))
                     : static_cast<WCHAR>(value));
      Pad(out, spec, 1, false);
      break;
    }
    case u'd':
    case u'i': {
      int value = va_arg(args, int);
      if (spec.size == 'h') value = static_cast<short>(value);
      uint32_t magnitude =
          value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
      PutNumber(out, spec, magnitude, value < 0);
      break;
    }
    case u'u':
    case u'x':
    case u'X': {
      uint32_t value = va_arg(args, unsigned int);
      if (spec.size == 'h') value = static_cast<unsigned short>(value);
      PutNumber(out, spec, value, false);
      break;
    }
    default: out.Put(spec.conversion); break;  // "%%" and unknown letters print themselves
  }
}

}  // namespace

size_t FormatWide(WCHAR* buffer, size_t capacity, const WCHAR* format, va_list args) {
  Sink out(buffer, capacity);
  va_list list;
  va_copy(list, args);
  for (const WCHAR* p = format ? format : u""; *p;) {
    if (*p != u'%') {
      out.Put(*p++);
      continue;
    }
    ++p;
    Spec spec;
    if (!ReadSpec(p, spec)) break;
    PutConversion(out, spec, list);
  }
  va_end(list);
  out.Finish();
  return out.length();
}

}  // namespace crt
