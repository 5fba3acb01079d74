#pragma once
// The on-disk cache of built navigation meshes: one file per geometry and
// settings, named by their FNV-1a 64 hash.
//
// File layout (native byte order): 8-byte magic, u32 format version, u32
// zero, u64 key, u64 payload size, u64 FNV-1a 64 of the payload, payload.
// The payload is Detour's mesh parameters, u64 tile count, then per tile
// u64 size and bytes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "tiled_mesh.h"
#include "wf/navigation/nav_mesh.h"

namespace wf::navigation::detail {

std::uint64_t cache_key(const NavGeometry& geometry, const NavBuildSettings& settings);
std::filesystem::path cache_path(const std::filesystem::path& folder, std::uint64_t key);

// The mesh stored under `key`, or nothing when the file is missing, of
// another key or format version, cut short or damaged.
std::optional<TiledMesh> read_cached_mesh(const std::filesystem::path& file, std::uint64_t key);
// Writes through a temporary file and a rename, so readers never see half a
// file. A failure leaves no cache behind and is otherwise ignored: the cache
// only saves build time.
void write_cached_mesh(const std::filesystem::path& file, std::uint64_t key, const TiledMesh& mesh);

}  // namespace wf::navigation::detail
