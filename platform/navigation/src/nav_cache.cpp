/*
 * Keeps built navigation meshes on disk so that the same input can be loaded instead of built. The
 * geometry and settings are hashed into a key, which names the file and is also stored in its
 * header. Writing packs the tiles behind that header with a size and checksum; reading checks all
 * of these before unpacking. A file that fails a check yields nothing, and a failed write is
 * dropped without a report. pack() and unpack() must keep the same field order.
 */
#include "nav_cache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace wf::navigation::detail {
namespace {

constexpr std::array<char, 8> kMagic{'W', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise whenever the build pipeline or the file layout changes, so old
// files stop matching. 3: a grid of tiles instead of a single one.
constexpr std::uint32_t kFormatVersion = 3;

// Written and read as raw bytes, so the field order and sizes are the file layout. The reserved
// field fills the four bytes before key, which needs 8-byte alignment, so no unset padding reaches
// the file. The header takes 40 bytes.
struct Header {
  std::array<char, 8> magic = kMagic;
  std::uint32_t version = kFormatVersion;
  std::uint32_t reserved = 0;
  std::uint64_t key = 0;
  std::uint64_t size = 0;
  std::uint64_t checksum = 0;
};

// The 64-bit FNV-1a hash, fed piece by piece. It detects changes and damage but is not a
// cryptographic hash.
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
    // The count goes in first so that the border between neighbouring vectors affects the hash;
    // otherwise, moving bytes from the end of one to the start of the next could give the same
    // key.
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

// Copies the value's bytes in the machine's own byte order, so it suits only plain types without
// pointers.
template <typename T>
void append(std::vector<unsigned char>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

// The layout is the mesh parameters, the tile count, then each tile as its size followed by its
// bytes.
std::vector<unsigned char> pack(const TiledMesh& mesh) {
  std::vector<unsigned char> out;
  append(out, mesh.params);
  append(out, static_cast<std::uint64_t>(mesh.tiles.size()));
  for (const std::vector<unsigned char>& tile : mesh.tiles) {
    append(out, static_cast<std::uint64_t>(tile.size()));
    out.insert(out.end(), tile.begin(), tile.end());
  }
  return out;
}

// Reads the payload front to back, failing once anything runs past its end.
class Reader {
 public:
  explicit Reader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}
  template <typename T>
  bool read(T& value) {
    // at_ never passes the end, so the subtraction cannot wrap, whereas adding a damaged, huge
    // size to at_ could. With 10 bytes and at_ at 8, two remain and an 8-byte read fails without
    // moving at_.
    if (bytes_.size() - at_ < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool read(std::vector<unsigned char>& out, std::uint64_t size) {
    if (bytes_.size() - at_ < size) return false;
    const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(at_);
    out.assign(first, first + static_cast<std::ptrdiff_t>(size));
    at_ += size;
    return true;
  }
  bool at_end() const { return at_ == bytes_.size(); }

 private:
  // A reference, so the payload must outlive the reader.
  const std::vector<unsigned char>& bytes_;
  std::size_t at_ = 0;
};

std::optional<TiledMesh> unpack(const std::vector<unsigned char>& payload) {
  Reader reader(payload);
  TiledMesh mesh;
  std::uint64_t count = 0;
  if (!reader.read(mesh.params) || !reader.read(count)) return std::nullopt;
  // The count comes from the file and is not used to reserve memory; one that is too large ends at
  // the first read past the payload.
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t size = 0;
    std::vector<unsigned char> tile;
    if (!reader.read(size) || !reader.read(tile, size)) return std::nullopt;
    mesh.tiles.push_back(std::move(tile));
  }
  // Leftover bytes mean the layout does not match, and a mesh without tiles is refused too.
  if (!reader.at_end() || mesh.tiles.empty()) return std::nullopt;
  return mesh;
}

}  // namespace

std::uint64_t cache_key(const NavGeometry& geometry, const NavBuildSettings& settings) {
  Fnv1a fnv;
  // With the version in the key, raising it also changes the file names, so older files are no
  // longer looked up.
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
  // Every setting is listed by hand. One added to NavBuildSettings must be added here as well, or
  // meshes built with different values of it would share a key.
  const std::array<float, 6> values{settings.agent_radius, settings.agent_height,
                                    settings.max_climb,    settings.max_slope_degrees,
                                    settings.cell_size,    settings.cell_height};
  fnv.add(values.data(), sizeof values);
  return fnv.value();
}

std::filesystem::path cache_path(const std::filesystem::path& folder, std::uint64_t key) {
  // The longest name is 8 + 16 + 4 = 28 characters plus the terminator, which fits in 32. Key 0x1a
  // gives navmesh-000000000000001a.bin.
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "navmesh-%016llx.bin",
                static_cast<unsigned long long>(key));
  return folder / name.data();
}

std::optional<TiledMesh> read_cached_mesh(const std::filesystem::path& file, std::uint64_t key) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Header header;
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  // The key is compared although the file name carries it too, so a renamed or copied file is not
  // taken for another mesh.
  if (!in || header.magic != kMagic || header.version != kFormatVersion || header.key != key) {
    return std::nullopt;
  }
  std::error_code error;
  const auto file_size = std::filesystem::file_size(file, error);
  // Comparing the size before allocating refuses cut-off or extended files and keeps a damaged
  // size from asking for a huge buffer. A payload of 100 bytes needs a file of exactly 140.
  if (error || file_size != sizeof header + header.size) return std::nullopt;
  std::vector<unsigned char> payload(header.size);
  in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
  if (!in || checksum(payload) != header.checksum) return std::nullopt;
  return unpack(payload);
}

void write_cached_mesh(const std::filesystem::path& file, std::uint64_t key,
                       const TiledMesh& mesh) {
  const std::vector<unsigned char> payload = pack(mesh);
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return;
  // The data goes to a neighbouring file first and is renamed at the end, so an interrupted write
  // does not leave a partial file under the final name.
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    Header header;
    header.key = key;
    header.size = payload.size();
    header.checksum = checksum(payload);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(payload.data()),
              static_cast<std::streamsize>(payload.size()));
    // Closing flushes the buffered bytes, so the check below also catches errors that appear only
    // then, such as a full disk.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, error);
      return;
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) std::filesystem::remove(temporary, error);
}

}  // namespace wf::navigation::detail
