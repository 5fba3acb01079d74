#pragma once
// The on-disk cache of built navigation meshes: one file per geometry and
// settings, named by their FNV-1a 64 hash.
//
// File layout (native byte order): 8-byte magic, u32 format version, u32
// zero, u64 key, u64 tile size, u64 FNV-1a 64 of the tile, tile bytes.

#include <wf/navigation/nav_mesh.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace wf::nav_detail {

std::uint64_t cache_key(const NavGeometry& geometry, const NavBuildSettings& settings);
std::filesystem::path cache_path(const std::filesystem::path& folder, std::uint64_t key);

// The tile stored under `key`, or nothing when the file is missing, of
// another key, cut short or damaged.
std::optional<std::vector<unsigned char>> read_cached_tile(const std::filesystem::path& file,
                                                           std::uint64_t key);
// Writes through a temporary file and a rename, so readers never see half a
// file. A failure leaves no cache behind and is otherwise ignored: the cache
// only saves build time.
void write_cached_tile(const std::filesystem::path& file, std::uint64_t key,
                       const std::vector<unsigned char>& tile);

}  // namespace wf::nav_detail
