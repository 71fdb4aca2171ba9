/*
 * Finds a texture for an image address or file name in one of three places: the packaged pictures,
 * the download cache or the server. GetImage makes the choice. A download ends in the same cache
 * read that serves an existing copy, so ReadLocalPath is where both of those routes deliver or
 * fail. Packaged pictures are delivered before GetImage returns, while the cache read answers
 * through the callbacks on a later frame.
 */
#include "remote/ImageLoader.h"

#include <filesystem>

#include "engine/render/Pictures.h"
#include "remote/DownloadFileUtil.h"
#include "remote/FileLoader.h"

namespace kit {

namespace {

constexpr float kCacheReadStallLimit = 10;
constexpr int kMaxRetry = 3;

// stem() cuts just the last extension: a last segment "cat.v2.png" in folder "Pets" gives
// "Pets/cat.v2".
std::string PackagedSprite(const std::string& fileName, const std::string& folder) {
  std::string stem = std::filesystem::path(FileLoader::LastPathSegment(fileName)).stem().string();
  return folder + "/" + stem;
}

TexturePtr TextureOf(const std::string& sprite) {
  auto size = engine::PictureSize(sprite);
  // An unknown size gives null, so a success callback must be ready for a null texture.
  if (!size) return nullptr;
  return std::make_shared<Texture2D>(
      Texture2D{sprite, static_cast<int>(size->x), static_cast<int>(size->y)});
}

}  // namespace

bool ImageLoader::IsUrlForDownload(std::string_view url) {
  return FileLoader::IsUrlForDownload(url);
}

std::string ImageLoader::GetFileCachePath(std::string_view fileUrl) {
  return FileLoader::GetFileCachePath(fileUrl);
}

bool ImageLoader::CheckNeedToDownload(const std::string& url) {
  return FileLoader::Instance()->CheckNeedToDownload(url);
}

bool ImageLoader::FileExistInResource(const std::string& fileName, const std::string& folder) {
  return engine::PictureFile(PackagedSprite(fileName, folder)).has_value();
}

void ImageLoader::GetImageFromResource(const std::string& url, const std::string& folder,
                                       TextureCallback callback) {
  std::string sprite = PackagedSprite(url, folder);
  // A picture that is not packaged reaches the callback as null, since this route has no error
  // callback.
  TexturePtr texture = engine::PictureFile(sprite) ? TextureOf(sprite) : nullptr;
  if (callback) callback(texture);
}

void ImageLoader::GetImage(const std::string& imageUrl, const std::string& folder,
                           TextureCallback callback, ErrorCallback error) {
  if (!IsUrlForDownload(imageUrl)) {
    GetImageFromResource(imageUrl, folder, std::move(callback));
    return;
  }
  std::string name;
  // The packaged picture is tried before the cache is looked at. A refused name skips this branch
  // and goes on to the two below.
  if (FileLoader::CacheFileName(imageUrl, &name) && FileExistInResource(name, folder)) {
    GetImageFromResource(name, folder, std::move(callback));
  } else if (CheckNeedToDownload(imageUrl)) {
    ProcessDownloadServerImage(imageUrl, std::move(callback), std::move(error));
  } else {
    GetImageFromLocalPath(imageUrl, std::move(callback), std::move(error));
  }
}

void ImageLoader::ProcessDownloadServerImage(const std::string& imageURL, TextureCallback callback,
                                             ErrorCallback error) {
  // The download can finish after this loader is gone, so the completion asks self.Get() first;
  // when that is null, neither callback runs.
  engine::Ref<ImageLoader> self(this);
  FileLoader::Instance()->DownloadToCache(
      imageURL,
      [self, imageURL, callback, error] {
        if (ImageLoader* loader = self.Get()) {
          loader->GetImageFromLocalPath(imageURL, callback, error);
        }
      },
      error, "DownloadDataFile File failed:");
}

void ImageLoader::GetImageFromLocalPath(const std::string& imageUrl, TextureCallback callback,
                                        ErrorCallback error) {
  StartRoutine(ReadLocalPath(imageUrl, std::move(callback), std::move(error)));
}

// The parameters are taken by value because the routine outlives the call that started it, and
// references to the caller's objects could dangle after the first wait.
engine::Routine ImageLoader::ReadLocalPath(std::string imageUrl, TextureCallback callback,
                                           ErrorCallback error) {
  co_await engine::NextFrame{};
  std::string name;
  // Only a remote address can be refused here. For any other address the name stays empty and the
  // path takes its place below.
  if (IsUrlForDownload(imageUrl) && !FileLoader::CacheFileName(imageUrl, &name)) {
    if (error) error(FileLoader::RefusedNameMessage(imageUrl));
    co_return;
  }
  std::string path = GetFileCachePath(imageUrl);
  if (name.empty()) name = path;
  DownloadFileUtil::Instance()->OnDownloadFile(
      CachedReadAddress(path),
      [callback, error, path, name, remote = IsUrlForDownload(imageUrl)](WebRequestPtr w) {
        if (!w || !w->Error().empty()) {
          // The error text is copied out before the request is released. Without a request the
          // text is empty and the message is just "," and the path.
          std::string text = w ? w->Error() : std::string();
          if (w) w->Release();
          if (error) error(text + "," + path);
          return;
        }
        std::string bytes = w->TakeText();
        w->Release();
        const std::string key = "ImageLoader/" + name;
        // The name keeps pictures apart: "cat.png" is registered as "ImageLoader/cat.png" and
        // drawn as "mem:ImageLoader/cat.png". On failure a file that did not come from a remote
        // address stays where it is.
        if (!engine::RegisterPicture(key, bytes)) {
          // A server that answered with something else (a text page): the copy would fail on
          // every later run, so it leaves the cache and the next ask downloads again.
          if (remote) FileLoader::RemoveCachedCopy(path);
          if (error) error("not a picture," + path);
          return;
        }
        if (callback) callback(TextureOf("mem:" + key));
      },
      nullptr, kCacheReadStallLimit, false, kMaxRetry, 0);
}

}  // namespace kit
