#include "nav_cache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace wf::nav_detail {
namespace {

constexpr std::array<char, 8> kMagic{'W', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise whenever the build pipeline or the tile layout changes, so old
// files stop matching.
constexpr std::uint32_t kFormatVersion = 2;

struct Header {
  std::array<char, 8> magic = kMagic;
  std::uint32_t version = kFormatVersion;
  std::uint32_t reserved = 0;
  std::uint64_t key = 0;
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
};

class Fnv1a {
 public:
  void add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
  }
  template <typename T>
  void add_vector(const std::vector<T>& values) {
    const std::uint64_t count = values.size();
    add(&count, sizeof count);
    add(values.data(), values.size() * sizeof(T));
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t checksum(const std::vector<unsigned char>& bytes) {
  Fnv1a fnv;
  fnv.add(bytes.data(), bytes.size());
  return fnv.value();
}

}  // namespace

std::uint64_t cache_key(const NavGeometry& geometry, const NavBuildSettings& settings) {
  Fnv1a fnv;
  fnv.add(&kFormatVersion, sizeof kFormatVersion);
  fnv.add_vector(geometry.vertices);
  fnv.add_vector(geometry.indices);
  fnv.add_vector(geometry.areas);
  const std::uint64_t solid_count = geometry.solids.size();
  fnv.add(&solid_count, sizeof solid_count);
  for (const NavSolid& solid : geometry.solids) {
    fnv.add(&solid.first_triangle, sizeof solid.first_triangle);
    fnv.add(&solid.triangle_count, sizeof solid.triangle_count);
  }
  const std::array<float, 6> values{settings.agent_radius, settings.agent_height,
                                    settings.max_climb,    settings.max_slope_degrees,
                                    settings.cell_size,    settings.cell_height};
  fnv.add(values.data(), sizeof values);
  return fnv.value();
}

std::filesystem::path cache_path(const std::filesystem::path& folder, std::uint64_t key) {
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "navmesh-%016llx.bin",
                static_cast<unsigned long long>(key));
  return folder / name.data();
}

std::optional<std::vector<unsigned char>> read_cached_tile(const std::filesystem::path& file,
                                                           std::uint64_t key) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Header header;
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  if (!in || header.magic != kMagic || header.version != kFormatVersion || header.key != key) {
    return std::nullopt;
  }
  std::error_code error;
  const auto file_size = std::filesystem::file_size(file, error);
  if (error || file_size != sizeof header + header.size) return std::nullopt;
  std::vector<unsigned char> tile(header.size);
  in.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(tile.size()));
  if (!in || checksum(tile) != header.checksum) return std::nullopt;
  return tile;
}

void write_cached_tile(const std::filesystem::path& file, std::uint64_t key,
                       const std::vector<unsigned char>& tile) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return;
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    Header header;
    header.key = key;
    header.size = tile.size();
    header.checksum = checksum(tile);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(tile.data()),
              static_cast<std::streamsize>(tile.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, error);
      return;
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) std::filesystem::remove(temporary, error);
}

}  // namespace wf::nav_detail
