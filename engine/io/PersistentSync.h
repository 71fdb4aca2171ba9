// Durability of the persistent folder beyond the process. Natively a file is on disk once
// WriteFileAtomic returns and both calls do nothing. In the browser the folder is IndexedDB
// mounted as a file system (IDBFS): changes live in memory until copied out, so every write
// there asks for a copy, and the page asks for one when it is hidden or left (a phone may end
// a hidden tab without warning).
#pragma once

namespace engine::PersistentSync {

// A file in the persistent folder changed: copy the folder out soon (coalesced).
void Changed();
// Copy the folder out now (the page is going away).
void Flush();

}  // namespace engine::PersistentSync
