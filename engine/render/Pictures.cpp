// Picture files and sizes, font paths, and the one-time start of SDL_image and SDL_ttf.
#include "engine/render/Pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/BackgroundTasks.h"
#include "engine/io/Paths.h"
#include "engine/render/SdlCanvas.h"

namespace engine {
namespace {
// PackagedOr falls back to these two paths when the data folder has no copy of the font under
// Fonts/.
constexpr const char* kSystemTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// The error code keeps a failed file check from throwing, so an unreadable Fonts folder just
// selects the system path. That path is returned unchecked: a font missing there shows up only
// when a caller opens it.
std::filesystem::path PackagedOr(const char* packaged, const char* system) {
  std::error_code ec;
  auto p = Paths::DataDir() / "Fonts" / packaged;
  if (std::filesystem::is_regular_file(p, ec)) return p;
  return system;
}
}  // namespace

// The first call does the work and later ones reuse its outcome, so a failure is remembered and
// not tried again. *error is written only on failure.
bool EnsureSdlMediaLibraries(std::string* error) {
  static std::once_flag once;
  static bool ok = false;
  static std::string failure;
  std::call_once(once, [] {
    // Only PNG is required: the mask ignores whether the JPG decoder came up, so its absence does
    // not stop the start.
    if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0) {
      failure = std::string("SDL_image: ") + IMG_GetError();
      return;
    }
    if (TTF_Init() != 0) {
      failure = std::string("SDL_ttf: ") + TTF_GetError();
      return;
    }
    ok = true;
  });
  if (!ok && error) *error = failure;
  return ok;
}

namespace {
// Keeps the encoded bytes rather than pixels, since a canvas decodes them for its own texture. The
// size is stored so that PictureSize need not decode again.
struct MemoryPicture {
  std::string bytes;
  uint64_t version = 0;
  Vec2 size;
};
// The transparent std::less<> lets look-ups take a string_view without building a string.
std::map<std::string, MemoryPicture, std::less<>>& MemoryPictures() {
  static std::map<std::string, MemoryPicture, std::less<>> pictures;
  return pictures;
}
// One counter serves all names and never goes back. A name registered as version 1, dropped and
// registered again gets a higher number, so a canvas that cached "mem:name#1" cannot mistake the
// old texture for the new picture.
uint64_t g_pictureVersion = 0;
uint64_t g_picturesRevision = 0;
}  // namespace

uint64_t PicturesRevision() {
  return g_picturesRevision;
}

// Decodes the bytes once, only to prove they are a picture and to learn its size, then drops the
// pixels. The upper limit is there because SDL takes the length as an int.
bool RegisterPicture(const std::string& name, std::string_view encodedBytes) {
  if (!EnsureSdlMediaLibraries() || encodedBytes.empty() || encodedBytes.size() > INT32_MAX) {
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(encodedBytes.data(), static_cast<int>(encodedBytes.size()));
  // The 1 hands the stream over to SDL_image, which closes it whether or not the load works.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) return false;
  Vec2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
  SDL_FreeSurface(s);
  MemoryPictures()[name] = {std::string(encodedBytes), ++g_pictureVersion, size};
  ++g_picturesRevision;
  return true;
}

void UnregisterPicture(const std::string& name) {
  if (MemoryPictures().erase(name) > 0) ++g_picturesRevision;
}

// The pointer refers into the map, so it holds only until the name is registered again or dropped.
// *version is left alone when the name is unknown; real versions start at 1.
const std::string* MemoryPictureBytes(std::string_view name, uint64_t* version) {
  auto& pictures = MemoryPictures();
  auto it = pictures.find(name);
  if (it == pictures.end()) return nullptr;
  if (version) *version = it->second.version;
  return &it->second.bytes;
}

namespace {
constexpr size_t kDecodedKeep = 16;  // decoded pictures kept for renderers opened later

using SurfacePtr = std::shared_ptr<SDL_Surface>;
struct Decoded {
  PictureState state = PictureState::Loading;
  SurfacePtr surface;
};
// An entry stays in the map once its picture is decoded, but only the newest ones in the order
// queue keep their pixels. A Ready state therefore does not promise a surface.
struct DecodedStore {
  std::map<std::string, Decoded, std::less<>> pictures;
  std::deque<std::string> order;  // ready pictures, oldest first
};
DecodedStore& Store() {
  static DecodedStore store;
  return store;
}

// A file on disk can be replaced (a newer download): its time stamp is part of the key.
std::string StoreKey(const std::string& sprite) {
  if (!sprite.starts_with("file:")) return sprite;
  std::error_code ec;
  auto stamp = std::filesystem::last_write_time(std::string_view(sprite).substr(5), ec);
  // libc++'s file clock counts in __int128, which std::to_string has no overload for.
  return ec ? sprite
            : sprite + '#' +
                  std::to_string(static_cast<long long>(stamp.time_since_epoch().count()));
}

// A shared_ptr given a null pointer together with a deleter still calls that deleter, hence the
// check. An owner of null tests false, which is how a failed decode is recognised.
SurfacePtr Own(SDL_Surface* s) {
  return SurfacePtr(s, [](SDL_Surface* p) {
    if (p) SDL_FreeSurface(p);
  });
}
}  // namespace

// The first request for a key records it as Loading and starts the decode; later requests only
// read the state. A changed file has a new time stamp, so it gets a new key and is decoded afresh.
PictureState RequestPicture(const std::string& sprite) {
  if (sprite.empty() || sprite.starts_with("emoji:") || sprite.starts_with("mem:")) {
    return PictureState::Ready;
  }
  DecodedStore& store = Store();
  std::string key = StoreKey(sprite);
  if (auto it = store.pictures.find(key); it != store.pictures.end()) return it->second.state;
  auto file = PictureFile(sprite);
  if (!file || !EnsureSdlMediaLibraries()) {
    // A file that is not there yet (a download) is looked for again on the next request.
    if (!sprite.starts_with("file:")) store.pictures[key].state = PictureState::Failed;
    return PictureState::Failed;
  }
  // Recorded before the task starts, so a second request finds the entry and does not start a
  // second decode, and PicturesDecoding counts it at once.
  store.pictures[key].state = PictureState::Loading;
  std::string path = file->string();
  // The first function runs on the worker and touches nothing but its own copy of the path. The
  // store and the revision counter have no lock, so they are changed only in the second function,
  // the continuation on the main thread.
  BackgroundTasks::Run<SurfacePtr>(
      [path] {
        SurfacePtr decoded = Own(IMG_Load(path.c_str()));
        if (!decoded) return decoded;
        return Own(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
      },
      [sprite, key](SurfacePtr surface) {
        DecodedStore& s = Store();
        Decoded& entry = s.pictures[key];
        // A failure moves the revision too, because the sprite has stopped loading and a frame
        // drawn before may no longer match.
        ++g_picturesRevision;
        entry.state = surface ? PictureState::Ready : PictureState::Failed;
        entry.surface = std::move(surface);
        if (!entry.surface) {
          Log::WarningTag("Render", "picture not found: " + sprite);
          return;
        }
        // Only decoded pictures enter the queue. When the 17th arrives, the first one's surface is
        // released, while its entry stays Ready so it is not decoded here again.
        s.order.push_back(key);
        while (s.order.size() > kDecodedKeep) {
          // An old one is let go; a renderer that has not drawn it yet decodes it itself.
          if (auto it = s.pictures.find(s.order.front()); it != s.pictures.end()) {
            it->second.surface.reset();
          }
          s.order.pop_front();
        }
      });
  return PictureState::Loading;
}

// An entry counts until its continuation has run, not merely until the worker has finished with
// it.
int PicturesDecoding() {
  int count = 0;
  for (const auto& [key, entry] : Store().pictures) count += entry.state == PictureState::Loading;
  return count;
}

// The surface still belongs to the store and may be released when a later decode completes, so
// copy it rather than keep or free it. Null means not requested, still loading, failed, or already
// let go.
SDL_Surface* DecodedPicture(const std::string& sprite) {
  auto& pictures = Store().pictures;
  auto it = pictures.find(StoreKey(sprite));
  return it == pictures.end() ? nullptr : it->second.surface.get();
}

std::filesystem::path TextFontPath() {
  return PackagedOr("DejaVuSans.ttf", kSystemTextFont);
}
std::filesystem::path EmojiFontPath() {
  return PackagedOr("NotoColorEmoji.ttf", kSystemEmojiFont);
}

std::optional<std::filesystem::path> PictureFile(std::string_view sprite) {
  if (sprite.empty() || sprite.starts_with("emoji:") || sprite.starts_with("mem:")) {
    return std::nullopt;
  }
  if (sprite.starts_with("file:")) {
    std::filesystem::path p{std::string(sprite.substr(5))};
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
    return std::nullopt;
  }
  return Resources::Find(sprite, {".png", ".jpg", ".jpeg", ".bmp"});
}

// Finding a size means loading the whole image, or opening the emoji font, which is why results
// are cached. "mem:" sprites are answered from their registration before the cache, so a replaced
// picture reports its new size.
std::optional<Vec2> PictureSize(std::string_view sprite) {
  if (sprite.starts_with("mem:")) {
    auto it = MemoryPictures().find(sprite.substr(4));
    if (it == MemoryPictures().end()) return std::nullopt;
    return it->second.size;
  }
  // Packaged pictures do not change while the game runs; files on disk may (a new download).
  static std::map<std::string, Vec2, std::less<>> cache;
  if (auto it = cache.find(sprite); it != cache.end()) return it->second;
  if (!EnsureSdlMediaLibraries()) return std::nullopt;
  std::optional<Vec2> size;
  if (sprite.starts_with("emoji:")) {
    if (TTF_Font* font = TTF_OpenFont(EmojiFontPath().c_str(), 109)) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, std::string(sprite.substr(6)).c_str(), &w, &h) == 0) {
        size = Vec2(static_cast<float>(w), static_cast<float>(h));
      }
      TTF_CloseFont(font);
    }
  } else if (auto file = PictureFile(sprite)) {
    if (SDL_Surface* s = IMG_Load(file->c_str())) {
      size = Vec2(static_cast<float>(s->w), static_cast<float>(s->h));
      SDL_FreeSurface(s);
    }
  }
  // Failures are not cached, so an unreadable sprite is tried again on the next call.
  if (size && !sprite.starts_with("file:")) cache.emplace(std::string(sprite), *size);
  return size;
}

// Runs synchronously and bypasses the decoded store. Each failure path frees what it had loaded
// before returning.
std::optional<RgbaPixels> DecodePictureFile(const std::filesystem::path& file, std::string* error) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    if (error) *error = SDL_GetError();
    return std::nullopt;
  }
  RgbaPixels out;
  out.width = rgba->w;
  out.height = rgba->h;
  // SDL may pad its rows, so the source steps by pitch while the result is packed tightly. With a
  // width of 3, rowBytes is 12 and row 2 starts at byte 24 of the output, whatever the pitch is.
  const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
  out.rgba.resize(rowBytes * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row =
        static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    std::copy(row, row + rowBytes,
              out.rgba.begin() + static_cast<ptrdiff_t>(rowBytes * static_cast<size_t>(y)));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace engine
