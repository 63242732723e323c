#include "picture_text.h"

#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "edge_scale.h"

namespace picturegen {
namespace {

struct Gradient {
  bool horizontal = true;
  uint32_t from = 0;
  uint32_t to = 0;
};

struct RowsBlock {
  int line = 0;
  std::vector<std::string> rows;
};

// What the text says, before the images are drawn from it.
struct Description {
  std::optional<Picture::Kind> kind;
  int width = 0;
  int height = 0;
  std::map<char, std::optional<uint32_t>> palette;  // nullopt: transparent
  std::optional<Gradient> gradient;
  std::vector<RowsBlock> blocks;
};

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

uint32_t ParseColour(const std::string& word, int line) {
  if (word.size() != 6 || word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw TextError(line, "colour must be six hex digits RRGGBB, not '" + word + "'");
  return 0xFF000000u | static_cast<uint32_t>(std::stoul(word, nullptr, 16));
}

int ParseSize(const std::string& word, int line) {
  if (word.empty() || word.size() > 4 || word.find_first_not_of("0123456789") != std::string::npos)
    throw TextError(line, "size must be a number from 1 to 1024, not '" + word + "'");
  const int value = std::stoi(word);
  if (value < 1 || value > 1024) throw TextError(line, "size must be from 1 to 1024");
  return value;
}

void ParseStatement(const std::vector<std::string>& words, int line, Description& d) {
  const std::string& keyword = words[0];
  auto expect = [&](size_t count) {
    if (words.size() != count) throw TextError(line, "wrong number of words for '" + keyword + "'");
  };
  if (keyword == "icon" || keyword == "bitmap") {
    if (d.kind) throw TextError(line, "the kind of picture is given twice");
    if (keyword == "icon") {
      expect(1);
      d.kind = Picture::Kind::Icon;
    } else {
      expect(3);
      d.kind = Picture::Kind::Bitmap;
      d.width = ParseSize(words[1], line);
      d.height = ParseSize(words[2], line);
    }
  } else if (keyword == "colour") {
    expect(3);
    if (words[1].size() != 1) throw TextError(line, "a palette key is one character");
    const char key = words[1][0];
    if (d.palette.count(key)) throw TextError(line, std::string("palette key '") + key + "' twice");
    d.palette[key] =
        words[2] == "none" ? std::nullopt : std::optional<uint32_t>(ParseColour(words[2], line));
  } else if (keyword == "gradient") {
    expect(4);
    if (d.gradient) throw TextError(line, "only one gradient");
    if (words[1] != "horizontal" && words[1] != "vertical")
      throw TextError(line, "a gradient is horizontal or vertical");
    d.gradient = Gradient{words[1] == "horizontal", ParseColour(words[2], line),
                          ParseColour(words[3], line)};
  } else {
    throw TextError(line, "unknown statement '" + keyword + "'");
  }
}

Description ReadDescription(const std::string& text) {
  Description d;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  RowsBlock* open_block = nullptr;
  while (std::getline(in, raw)) {
    ++line;
    const std::string content = Trimmed(raw);
    if (open_block) {
      if (content == "end") {
        if (open_block->rows.empty()) throw TextError(open_block->line, "empty rows block");
        open_block = nullptr;
      } else {
        if (content.empty() || content.find_first_of(" \t") != std::string::npos)
          throw TextError(line, "a row is one word of palette characters");
        if (!open_block->rows.empty() && content.size() != open_block->rows[0].size())
          throw TextError(line, "rows of one block must have equal length");
        open_block->rows.push_back(content);
      }
      continue;
    }
    if (content.empty() || content[0] == '#') continue;
    std::istringstream words_in(content);
    std::vector<std::string> words;
    for (std::string word; words_in >> word;) words.push_back(word);
    if (words[0] == "rows") {
      if (words.size() != 1) throw TextError(line, "'rows' stands alone on its line");
      d.blocks.push_back(RowsBlock{line, {}});
      open_block = &d.blocks.back();
    } else {
      ParseStatement(words, line, d);
    }
  }
  if (open_block) throw TextError(open_block->line, "rows block without 'end'");
  if (!d.kind) throw TextError(0, "the file says neither 'icon' nor 'bitmap'");
  return d;
}

uint32_t Blend(uint32_t from, uint32_t to, int step, int steps) {
  if (steps <= 1) return from;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((from >> shift) & 0xFF);
    const int b = static_cast<int>((to >> shift) & 0xFF);
    const int c = a + ((b - a) * step + (steps - 1) / 2) / (steps - 1);
    out |= static_cast<uint32_t>(c) << shift;
  }
  return out;
}

// Colour of one palette character; 0 (transparent) for a "none" entry.
uint32_t Lookup(const Description& d, char key, int line) {
  const auto found = d.palette.find(key);
  if (found == d.palette.end())
    throw TextError(line, std::string("character '") + key + "' is not in the palette");
  return found->second.value_or(0);
}

Image DrawRows(const Description& d, const RowsBlock& block, int width, int height) {
  Image image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  const int block_height = static_cast<int>(block.rows.size());
  const int block_width = static_cast<int>(block.rows[0].size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t colour = Lookup(d, block.rows[y % block_height][x % block_width],
                               block.line + 1 + y % block_height);
      image.argb[static_cast<size_t>(y) * width + x] = colour;
    }
  }
  return image;
}

Picture MakeIcon(const Description& d) {
  if (d.gradient) throw TextError(0, "icons have no gradient");
  if (d.blocks.empty() || d.blocks.size() > 2)
    throw TextError(0, "an icon has a 16 x 16 rows block and may have a 32 x 32 one");
  auto check = [](const RowsBlock& block, size_t size) {
    if (block.rows.size() != size || block.rows[0].size() != size)
      throw TextError(block.line, "this rows block must be " + std::to_string(size) + " x " +
                                      std::to_string(size));
  };
  check(d.blocks[0], 16);
  RowsBlock large;
  if (d.blocks.size() == 2) {
    check(d.blocks[1], 32);
    large = d.blocks[1];
  } else {
    large = RowsBlock{d.blocks[0].line, DoubleWithSmoothEdges(d.blocks[0].rows)};
  }
  Picture picture;
  picture.kind = Picture::Kind::Icon;
  picture.images.push_back(DrawRows(d, d.blocks[0], 16, 16));
  picture.images.push_back(DrawRows(d, large, 32, 32));
  return picture;
}

Picture MakeBitmap(const Description& d) {
  if (d.blocks.size() > 1) throw TextError(0, "a bitmap has at most one rows block");
  if (d.blocks.empty() && !d.gradient) throw TextError(0, "a bitmap needs rows or a gradient");
  Image image{d.width, d.height, std::vector<uint32_t>(static_cast<size_t>(d.width) * d.height)};
  if (!d.blocks.empty()) image = DrawRows(d, d.blocks[0], d.width, d.height);
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      uint32_t& pixel = image.argb[static_cast<size_t>(y) * d.width + x];
      if (pixel >> 24) continue;
      if (!d.gradient) throw TextError(0, "a bitmap has no transparent pixels without a gradient");
      const Gradient& g = *d.gradient;
      pixel = g.horizontal ? Blend(g.from, g.to, x, d.width) : Blend(g.from, g.to, y, d.height);
    }
  }
  Picture picture;
  picture.kind = Picture::Kind::Bitmap;
  picture.images.push_back(std::move(image));
  return picture;
}

}  // namespace

Picture ParsePictureText(const std::string& text) {
  const Description d = ReadDescription(text);
  return *d.kind == Picture::Kind::Icon ? MakeIcon(d) : MakeBitmap(d);
}

}  // namespace picturegen
