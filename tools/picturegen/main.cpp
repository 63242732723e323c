// picturegen: turns a picture's text form into the .ico or .bmp file the resource script names.
//   picturegen INPUT.txt OUTPUT.ico|OUTPUT.bmp
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "image_files.h"
#include "picture_text.h"

namespace {

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int Fail(const std::string& message) {
  std::cerr << "picturegen: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: picturegen INPUT.txt OUTPUT.ico|OUTPUT.bmp");
  const std::string input = argv[1], output = argv[2];
  std::ifstream in(input, std::ios::binary);
  if (!in) return Fail("cannot read " + input);
  std::ostringstream text;
  text << in.rdbuf();

  picturegen::Picture picture;
  try {
    picture = picturegen::ParsePictureText(text.str());
  } catch (const picturegen::TextError& error) {
    std::cerr << input << ":" << error.line << ": " << error.what() << "\n";
    return 1;
  }

  const bool icon = picture.kind == picturegen::Picture::Kind::Icon;
  if (icon != EndsWith(output, ".ico") || icon == EndsWith(output, ".bmp"))
    return Fail(input + " describes " + (icon ? "an icon" : "a bitmap") + ", not " + output);
  const std::vector<uint8_t> bytes =
      icon ? picturegen::IcoFile(picture.images) : picturegen::BmpFile(picture.images[0]);

  // Written under a temporary name and renamed, so a failed run never leaves a half file that a
  // later build would take as up to date.
  const std::string partial = output + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) return Fail("cannot write " + partial);
  }
  if (std::rename(partial.c_str(), output.c_str()) != 0) return Fail("cannot rename to " + output);
  return 0;
}
