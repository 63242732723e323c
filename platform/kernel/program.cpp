#include "kernel/program.h"

#include <nlohmann/json.hpp>

#include "kernel/text.h"

namespace kernel {

namespace {

using nlohmann::json;

std::optional<IconSpec> ParseIcon(const json& node) {
  if (!node.is_object()) return std::nullopt;
  IconSpec icon;
  std::string colour = node.value("colour", std::string("#808080"));
  if (colour.size() == 7 && colour[0] == '#')
    icon.colour = static_cast<uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
  icon.glyph = Utf16(node.value("glyph", std::string()));
  return icon;
}

std::string FormatColour(uint32_t colour) {
  char text[8];
  snprintf(text, sizeof text, "#%06x", colour & 0xFFFFFF);
  return text;
}

}  // namespace

std::optional<ProgramDescription> ParseProgramDescription(const std::string& text) {
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object() || !root.contains("program") || !root["program"].is_string())
    return std::nullopt;
  try {
    ProgramDescription d;
    std::string kind = root["program"];
    if (kind == "native") {
      d.kind = ProgramDescription::Kind::Native;
      d.native = root.value("native", std::string());
    } else if (kind == "shell") {
      d.kind = ProgramDescription::Kind::Shell;
    } else if (kind == "control_panel") {
      d.kind = ProgramDescription::Kind::ControlPanel;
    } else if (kind != "simulated") {
      return std::nullopt;
    }
    if (root.contains("windows") && root["windows"].is_array()) {
      for (const json& w : root["windows"]) {
        if (!w.is_object()) continue;
        WindowSpec spec;
        spec.title = Utf16(w.value("title", std::string()));
        spec.class_name = Utf16(w.value("class", std::string()));
        spec.visible = w.value("visible", true);
        d.windows.push_back(spec);
      }
    }
    d.closes = root.value("closes", true);
    if (root.contains("icon")) d.icon = ParseIcon(root["icon"]);
    return d;
  } catch (const json::exception&) {
    return std::nullopt;  // a field of the wrong type: not a program description
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string FormatProgramDescription(const ProgramDescription& d) {
  json root;
  switch (d.kind) {
    case ProgramDescription::Kind::Native:
      root["program"] = "native";
      root["native"] = d.native;
      break;
    case ProgramDescription::Kind::Shell: root["program"] = "shell"; break;
    case ProgramDescription::Kind::ControlPanel: root["program"] = "control_panel"; break;
    case ProgramDescription::Kind::Simulated: root["program"] = "simulated"; break;
  }
  if (!d.windows.empty()) {
    json windows = json::array();
    for (const WindowSpec& w : d.windows)
      windows.push_back(
          {{"title", Utf8(w.title)}, {"class", Utf8(w.class_name)}, {"visible", w.visible}});
    root["windows"] = windows;
  }
  if (!d.closes) root["closes"] = false;
  if (d.icon)
    root["icon"] = {{"colour", FormatColour(d.icon->colour)}, {"glyph", Utf8(d.icon->glyph)}};
  return root.dump(2) + "\n";
}

}  // namespace kernel
