// Native builds: files are durable once written (WriteFileAtomic flushes them).
#include "engine/io/PersistentSync.h"

namespace engine::PersistentSync {

void Changed(const std::filesystem::path&) {}
void Flush() {}

}  // namespace engine::PersistentSync
