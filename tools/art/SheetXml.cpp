/*
 * Builds the XML descriptions of a sprite sheet as one string in memory and hands it to writeText,
 * which puts it on disk under a temporary name and then renames it. Names, families and the image
 * path pass through escaped on their way into an attribute, while a region's numbers come from
 * rect.
 */
#include "SheetXml.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace art {

namespace {

// Apostrophes stay as they are because the attributes here stand in double quotes. The single pass
// reads only the input, so the ampersand of an entity just added is not escaped again.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string rect(const Region& r) {
  return "x=\"" + std::to_string(r.x) + "\" y=\"" + std::to_string(r.y) + "\" width=\"" +
         std::to_string(r.width) + "\" height=\"" + std::to_string(r.height) + "\"";
}

void writeText(const std::string& path, const std::string& text) {
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
  std::string partial = path + ".part";
  {
    // The block ends the stream's life, so the file is closed before it takes the target's name. A
    // throw in here leaves an earlier target as it was.
    std::ofstream out(partial, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error(path + ": cannot be written");
  }
  std::filesystem::rename(partial, target);
}

}  // namespace

void writeSubTextureXml(const std::string& path, const std::vector<Region>& regions) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n";
  for (const Region& r : regions) {
    xml += "  <SubTexture name=\"" + escaped(r.name) + "\" " + rect(r);
    if (!r.family.empty()) xml += " family=\"" + escaped(r.family) + "\"";
    xml += "/>\n";
  }
  xml += "</data>\n";
  writeText(path, xml);
}

void writeImageXml(const std::string& path, const std::string& imagePath, const std::vector<Region>& frames) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data>\n";
  xml += "  <settings imagePath=\"" + escaped(imagePath) + "\"/>\n";
  for (const Region& r : frames) xml += "  <image name=\"" + escaped(r.name) + "\" " + rect(r) + "/>\n";
  xml += "</data>\n";
  writeText(path, xml);
}

}  // namespace art
