// Textures for the screens that show backgrounds and pets. A packaged picture (folder "Images"
// or "Pets") wins; a remote address whose valid name has no packaged picture comes from the
// download cache, and is downloaded (then read back from the cache) only when the cache lacks
// it. Nothing is kept between calls: every call decides afresh and decodes again.
//
// A delivered texture is a sprite name a widget can draw (engine::Image::sprite): the packaged
// path without extension, or "mem:ImageLoader/<name>" for a picture decoded from the cache.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/SingletonComponent.h"
#include "engine/core/Routine.h"
#include "remote/FileIOStage.h"

namespace kit {

struct Texture2D {
  std::string sprite;  // what an Image widget draws
  int width = 0;       // pixels
  int height = 0;
};
using TexturePtr = std::shared_ptr<const Texture2D>;

class ImageLoader : public SingletonComponent<ImageLoader> {
 public:
  using FileIOStage = kit::FileIOStage;
  using TextureCallback = std::function<void(TexturePtr)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  static inline std::string LOCAL_CACHE_FOLDER_SONG = "DownloadSongCache";
  static inline float DOWNLOAD_FILE_IN_GAME_TIME_OUT = 30;

  void GetImage(const std::string& imageUrl, const std::string& folder, TextureCallback callback,
                ErrorCallback error);
  static bool IsUrlForDownload(std::string_view url);
  // True when folder + "/" + the file name of fileName without extension is a packaged picture.
  bool FileExistInResource(const std::string& fileName, const std::string& folder);
  // The packaged picture for url in folder, or null.
  void GetImageFromResource(const std::string& url, const std::string& folder,
                            TextureCallback callback);
  bool CheckNeedToDownload(const std::string& url);
  static std::string GetFileCachePath(std::string_view fileUrl);
  void ProcessDownloadServerImage(const std::string& imageURL, TextureCallback callback,
                                  ErrorCallback error);
  void GetImageFromLocalPath(const std::string& imageUrl, TextureCallback callback,
                             ErrorCallback error);

 private:
  engine::Routine ReadLocalPath(std::string imageUrl, TextureCallback callback,
                                ErrorCallback error);
};

}  // namespace kit
