// Durability of the persistent folder beyond the process. Natively a file is on disk once
// WriteFileAtomic returns and both calls do nothing. In the browser the folder is IndexedDB
// mounted as a file system (IDBFS): changes live in memory until copied out, and that copy is
// asynchronous (a reload straight after a write would lose it). So a small file (the profile,
// the settings) is also mirrored at once, synchronously, into the page's local storage, which
// the page lays over the IndexedDB copy when it starts; every write asks for the IndexedDB copy
// too, and the page asks for one when it is hidden or left.
#pragma once

#include <filesystem>

namespace engine::PersistentSync {

// A file changed (written, replaced or moved away): mirror it at once when it is a small file
// of the persistent folder, and copy the folder out soon (coalesced).
void Changed(const std::filesystem::path& file);
// Copy the folder out now (the page is going away).
void Flush();

}  // namespace engine::PersistentSync
