#include "platform/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace lor {
namespace {

bool IsAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

// One conversion descriptor per direction and thread: opening one costs far
// more than converting a short text.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`, calling `onBad(in, out)` at every sequence iconv refuses;
  // onBad must consume at least one input byte.
  //
  // iconv gets the text in short pieces: when it stops at a bad sequence,
  // glibc redoes its intermediate steps over all the input it was given, so
  // handing it the whole rest each time would make a text full of bad
  // characters cost quadratic time.
  template <typename OnBad>
  std::string Run(std::string_view in, OnBad onBad) {
    std::string out;
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      out.assign(in);
      return out;
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.reserve(in.size() * 2 + 8);
    constexpr std::size_t kPiece = 256;  // output of one piece fits the buffer
    char buffer[4 * kPiece];
    while (!in.empty()) {
      char* src = const_cast<char*>(in.data());
      const std::size_t given = std::min(in.size(), kPiece);
      std::size_t srcLeft = given;
      char* dst = buffer;
      std::size_t dstLeft = sizeof buffer;
      std::size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      int err = errno;
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      in.remove_prefix(given - srcLeft);
      if (rc != static_cast<std::size_t>(-1) || err == E2BIG) continue;
      // A sequence cut by the end of the piece is whole in the next one.
      if (err == EINVAL && in.size() > srcLeft) continue;
      onBad(in, out);
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
  }

 private:
  iconv_t cd_;
};

std::size_t Utf8SequenceLength(std::string_view s) {
  unsigned char c = static_cast<unsigned char>(s[0]);
  std::size_t n = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  std::size_t len = 1;
  while (len < n && len < s.size() &&
         (static_cast<unsigned char>(s[len]) & 0xC0) == 0x80) {
    ++len;
  }
  return len;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8, std::size_t* replaced) {
  std::size_t count = 0;
  std::string out;
  if (IsAscii(utf8)) {
    out.assign(utf8);
  } else {
    thread_local Converter converter("GBK", "UTF-8");
    out = converter.Run(utf8, [&count](std::string_view& in, std::string& o) {
      o.push_back('?');
      in.remove_prefix(Utf8SequenceLength(in));
      ++count;
    });
  }
  if (replaced) *replaced = count;
  return out;
}

std::string GbkToUtf8(std::string_view gbk, std::size_t* replaced) {
  std::size_t count = 0;
  std::string out;
  if (IsAscii(gbk)) {
    out.assign(gbk);
  } else {
    thread_local Converter converter("UTF-8", "GB18030");
    out = converter.Run(gbk, [&count](std::string_view& in, std::string& o) {
      if (static_cast<unsigned char>(in[0]) == 0x80) {
        o.append("\xE2\x82\xAC");
      } else {
        o.append("\xEF\xBF\xBD");
        ++count;
      }
      in.remove_prefix(1);
    });
  }
  if (replaced) *replaced = count;
  return out;
}

}  // namespace lor
