/*
 * Fetches text and audio by address and picks the source for each request: the packaged folder,
 * the download cache or the network. The Get entry points decide, and the Process steps pass
 * through DownloadToCache, which downloads with DownloadFileUtil, saves on the worker and then
 * starts the same local read that a cache hit uses. The reads are coroutines started with
 * StartRoutine. The checks, the download and the reads derive the cache name from one rule, so a
 * change to the naming must keep them in step.
 */
#include "remote/FileLoader.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/BackgroundTasks.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/io/Settings.h"
#include "engine/io/WebRequest.h"
#include "remote/DownloadFileUtil.h"
#include "remote/FileUtilities.h"
#include "remote/GameUtils.h"

namespace kit {

namespace {

using Utils::GameUtils;

constexpr float kCacheReadStallLimit = 10;
constexpr int kMaxRetry = 3;
// A file name may take 255 bytes, and the atomic write's temporary adds its suffix to the name.
constexpr size_t kMaxFileNameBytes = 255 - engine::ATOMIC_TEMP_SUFFIX.size();

std::string ErrorText(const WebRequestPtr& w) {
  return w ? w->Error() : std::string();
}

std::string StemOf(std::string_view fileName) {
  return std::filesystem::path(std::string(fileName)).stem().string();
}

}  // namespace

// ---- names and paths ----

std::string FileLoader::LastPathSegment(std::string_view url) {
  // A text ending in "/" gives an empty segment, which CacheFileName then refuses.
  size_t slash = url.rfind('/');
  return std::string(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

// Only the last segment takes part, so "a/x.json" and "b/x.json" share one cached file. A null
// name makes this a pure check, and a refusal leaves *name as it was.
bool FileLoader::CacheFileName(std::string_view url, std::string* name) {
  std::string valid = GameUtils::GetValidFileName(LastPathSegment(url));
  // Dots survive GetValidFileName, so "." and ".." can come out of it; they would name the cache
  // folder itself and its parent instead of a file.
  if (valid.empty() || valid == "." || valid == ".." || valid.size() > kMaxFileNameBytes) {
    return false;
  }
  if (name) *name = std::move(valid);
  return true;
}

std::string FileLoader::RefusedNameMessage(std::string_view url) {
  return "Refused cache file name: " + std::string(url);
}

bool FileLoader::IsUrlForDownload(std::string_view url) {
  return url.find("http") != std::string_view::npos;
}

// The name is not checked for refusal here, so the read routines call CacheFileName before they
// use this path for a remote address.
std::string FileLoader::GetFileCachePath(std::string_view fileUrl) {
  if (IsUrlForDownload(fileUrl)) {
    return LOCAL_CACHE_FOLDER_SONG + "/" + GameUtils::GetValidFileName(LastPathSegment(fileUrl));
  }
  return LastPathSegment(fileUrl);
}

std::string CachedReadAddress(const std::string& relativeCachePath) {
  std::error_code ec;
  // A file under the working directory wins over the one in the persistent folder; ReadLocalAudio
  // repeats this order when it picks the file to decode.
  if (!relativeCachePath.empty() &&
      std::filesystem::is_regular_file(std::filesystem::path(relativeCachePath), ec)) {
    return engine::WebRequest::FileUrl(std::filesystem::absolute(relativeCachePath, ec));
  }
  return engine::WebRequest::FileUrl(FileUtilities::GetWritablePath(relativeCachePath));
}

bool FileLoader::CheckNeedToDownload(const std::string& url) {
  if (!IsUrlForDownload(url)) return false;
  FileUtilities::CreateDirectory(LOCAL_CACHE_FOLDER_SONG);
  std::string name;
  if (!CacheFileName(url, &name)) return true;  // the download then reports the refusal
  return !FileUtilities::IsFileExist(LOCAL_CACHE_FOLDER_SONG + "/" + name, false);
}

// ---- text ----

void FileLoader::GetNewConfig(const std::string& contentUrl, TextCallback callback,
                              ErrorCallback error) {
  if (IsUrlForDownload(contentUrl)) {
    ProcessDownloadServerConfigData(contentUrl, std::move(callback), std::move(error));
  } else {
    GetConfigDataFromStreamingAsset(contentUrl, std::move(callback));
  }
}

void FileLoader::GetConfigData(const std::string& contentUrl, TextCallback callback,
                               ErrorCallback error) {
  if (!IsUrlForDownload(contentUrl)) {
    GetConfigDataFromStreamingAsset(contentUrl, std::move(callback));
  } else if (CheckNeedToDownload(contentUrl)) {
    ProcessDownloadServerConfigData(contentUrl, std::move(callback), std::move(error));
  } else {
    GetConfigDataFromLocalPath(contentUrl, std::move(callback), std::move(error));
  }
}

void FileLoader::ProcessDownloadServerConfigData(const std::string& contentUrl,
                                                 TextCallback callback, ErrorCallback error) {
  // The Ref is asked again when the save has finished, and a null Get() ends the chain without a
  // read.
  engine::Ref<FileLoader> self(this);
  DownloadToCache(
      contentUrl,
      [self, contentUrl, callback, error] {
        if (FileLoader* loader = self.Get()) {
          loader->GetConfigDataFromLocalPath(contentUrl, callback, error);
        }
      },
      error, "Error download file: " + contentUrl);
}

void FileLoader::DownloadToCache(const std::string& url, std::function<void()> then,
                                 ErrorCallback error, std::string saveFailedMessage) {
  std::string name;
  // Refusal comes before the folder is made or a request starts, and error is called inside this
  // call, not later.
  if (!CacheFileName(url, &name)) {
    if (error) error(RefusedNameMessage(url));
    return;
  }
  FileUtilities::CreateDirectory(LOCAL_CACHE_FOLDER_SONG);
  std::string target = FileUtilities::GetWritablePath(LOCAL_CACHE_FOLDER_SONG + "/" + name);
  engine::Ref<FileLoader> self(this);
  DownloadFileUtil::Instance()->OnDownloadFile(
      url,
      [self, url, target, then = std::move(then), error, saveFailedMessage](WebRequestPtr w) {
        FileLoader* loader = self.Get();
        if (!w || !w->Error().empty()) {
          if (w) w->Release();
          if (error) error("DownloadDataFile File failed:" + ErrorText(w));
          return;
        }
        if (!loader) return;
        // The body travels as a std::string for audio as well as text, so it may hold zero bytes
        // and must keep its length.
        std::string bytes = w->TakeText();
        // The request is captured by the save callback and released there, once the outcome is
        // known; then() runs only after OK, since it reads the saved file.
        loader->RoutineThreadSaveFiles(std::move(bytes), target,
                                       [w, then, error, saveFailedMessage](FileIOStage stage) {
                                         w->Release();
                                         if (stage == FileIOStage::OK) {
                                           then();
                                         } else if (error) {
                                           error(saveFailedMessage);
                                         }
                                       });
      },
      [](float) {}, DOWNLOAD_FILE_IN_GAME_TIME_OUT, false, kMaxRetry, 0);
}

void FileLoader::GetConfigDataFromStreamingAsset(const std::string& url, TextCallback callback) {
  StartRoutine(ReadStreamingAsset(url, std::move(callback)));
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first suspension. The other Read routines do the same.
engine::Routine FileLoader::ReadStreamingAsset(std::string url, TextCallback callback) {
  auto w = engine::WebRequest::Get(GameUtils::GetStreamingAssetPathForWWW(url));
  // The wait holds a plain pointer: GCC 12 destroys a co_await temporary that owns a
  // shared_ptr twice.
  engine::WebRequest* pending = w.get();
  co_await engine::Until{[pending] { return pending->IsDone(); }};
  // The request's error is not looked at: a missing packaged file gives its (empty) text.
  std::string text = w->TakeText();
  w->Release();
  if (callback) callback(text);
}

void FileLoader::GetConfigDataFromLocalPath(const std::string& contentUrl, TextCallback callback,
                                            ErrorCallback error) {
  StartRoutine(ReadLocalPath(contentUrl, std::move(callback), std::move(error)));
}

engine::Routine FileLoader::ReadLocalPath(std::string contentUrl, TextCallback callback,
                                          ErrorCallback error) {
  // Waiting a frame first means neither callback runs inside GetConfigDataFromLocalPath, not even
  // for a refused name.
  co_await engine::NextFrame{};
  if (IsUrlForDownload(contentUrl) && !CacheFileName(contentUrl, nullptr)) {
    if (error) error(RefusedNameMessage(contentUrl));
    co_return;
  }
  std::string path = GetFileCachePath(contentUrl);
  DownloadFileUtil::Instance()->OnDownloadFile(
      CachedReadAddress(path),
      [callback, error, path](WebRequestPtr w) {
        if (w && w->Error().empty()) {
          std::string text = w->TakeText();
          w->Release();
          if (callback) callback(text);
          return;
        }
        std::string text = ErrorText(w);
        if (w) w->Release();
        if (error) error(text + "," + path);
      },
      nullptr, kCacheReadStallLimit, false, kMaxRetry, 0);
}

// ---- save step ----

void FileLoader::RoutineThreadSaveFiles(std::string bytes, const std::string& fullPathFile,
                                        SaveCallback callback) {
  engine::BackgroundTasks::Run<FileIOStage>(
      [bytes = std::move(bytes), fullPathFile] {
        // SaveFileOtherThread reports a failed write by throwing. Catching everything here turns
        // it into a stage, so DownloadToCache has one value to test.
        try {
          FileUtilities::SaveFileOtherThread(bytes, fullPathFile);
          return FileIOStage::OK;
        } catch (...) {
          return FileIOStage::SaveFileException;
        }
      },
      [callback = std::move(callback)](FileIOStage stage) {
        if (callback) callback(stage);
      });
}

// ---- audio ----

bool FileLoader::FileExistInResource(const std::string& fileName) {
  // The extension of the given name is ignored: "x.mp3" is found as "Songs/x.ogg" too.
  return engine::Resources::Find("Songs/" + StemOf(fileName), {".ogg", ".wav", ".mp3", ".flac"})
      .has_value();
}

// The error callback is left unused; a missing clip reaches callback as null, so callers must test
// for it.
void FileLoader::GetAudioClipFromResource(const std::string& fileName, AudioCallback callback,
                                          ErrorCallback) {
  engine::AudioClipPtr clip = engine::LoadAudioClip("Songs/" + StemOf(fileName));
  if (callback) callback(clip);
}

// Decides in order. With equal versions a packaged clip wins and nothing is downloaded. Otherwise
// a missing cached file means a download, and a present one is judged by the version stored under
// key plus song id. That version reads as 1 when unset: for newVersion 1 the cached file is kept,
// for 2 it is downloaded again.
bool FileLoader::CheckNeedToDownloadWithVersion(const std::string& url, const std::string& key,
                                                int32_t newVersion, int32_t localVersion,
                                                int32_t songId) {
  if (!IsUrlForDownload(url)) return false;
  FileUtilities::CreateDirectory(LOCAL_CACHE_FOLDER_SONG);
  std::string name;
  if (!CacheFileName(url, &name)) return true;
  if (newVersion == localVersion && FileExistInResource(name)) return false;
  if (!FileUtilities::IsFileExist(LOCAL_CACHE_FOLDER_SONG + "/" + name, false)) return true;
  return engine::Settings::GetInt(key + std::to_string(songId), 1) < newVersion;
}

void FileLoader::GetAudio(const std::string& audioUrl, int32_t version, int32_t localVersion,
                          int32_t songID, AudioCallback callback, ErrorCallback error) {
  if (!IsUrlForDownload(audioUrl)) {
    GetAudioClipFromResource(LastPathSegment(audioUrl), std::move(callback), std::move(error));
    return;
  }
  if (CheckNeedToDownloadWithVersion(audioUrl, SONG_ID_CACHE_VERSION, version, localVersion,
                                     songID)) {
    ProcessDownloadServerAudioSong(audioUrl, std::move(callback), std::move(error));
    return;
  }
  // CheckNeedToDownloadWithVersion returns false for a packaged clip and for a current cached file
  // alike, so the packaged test is repeated to tell them apart. CacheFileName cannot fail at this
  // point, because a refused name has already gone to the download branch.
  std::string name;
  CacheFileName(audioUrl, &name);
  if (version == localVersion && FileExistInResource(name)) {
    GetAudioClipFromResource(name, std::move(callback), std::move(error));
    return;
  }
  GetAudioFromLocalPath(audioUrl, std::move(callback), std::move(error));
}

void FileLoader::ProcessDownloadServerAudioSong(const std::string& audioUrl, AudioCallback callback,
                                                ErrorCallback error) {
  engine::Ref<FileLoader> self(this);
  DownloadToCache(
      audioUrl,
      [self, audioUrl, callback, error] {
        if (FileLoader* loader = self.Get()) {
          loader->GetAudioFromLocalPath(audioUrl, callback, error);
        }
      },
      // A failed audio save reports the download's error text, which is empty there.
      error, "DownloadDataFile File failed:");
}

void FileLoader::GetAudioFromLocalPath(const std::string& audioUrl, AudioCallback callback,
                                       ErrorCallback error) {
  StartRoutine(ReadLocalAudio(audioUrl, std::move(callback), std::move(error)));
}

engine::Routine FileLoader::ReadLocalAudio(std::string audioUrl, AudioCallback callback,
                                           ErrorCallback error) {
  co_await engine::NextFrame{};
  if (IsUrlForDownload(audioUrl) && !CacheFileName(audioUrl, nullptr)) {
    if (error) error(RefusedNameMessage(audioUrl));
    co_return;
  }
  std::string path = GetFileCachePath(audioUrl);
  std::string address = CachedReadAddress(path);
  DownloadFileUtil::Instance()->OnDownloadFile(
      address,
      [callback, error, path](WebRequestPtr w) {
        if (w && w->Error().empty()) {
          // The request only shows that the file can be read. The clip is decoded from the file
          // itself, so the request can be released first.
          w->Release();
          std::error_code ec;
          std::filesystem::path file = std::filesystem::is_regular_file(path, ec)
                                           ? std::filesystem::absolute(path, ec)
                                           : FileUtilities::GetWritablePath(path);
          engine::AudioClipPtr clip = engine::AudioClipFromFile(file);
          // Searching backwards from position 0 makes this a prefix test, so only paths inside the
          // cache folder lead to a removal. An address without "http" gives a path with no such
          // prefix, and its file stays.
          if (!clip && path.rfind(std::string(LOCAL_CACHE_FOLDER_SONG) + "/", 0) == 0) {
            RemoveCachedCopy(path);  // not audio: the next ask downloads again
          }
          // A clip that failed to decode still arrives here as null; error is kept for failed
          // reads and refused names.
          if (callback) callback(clip);
          return;
        }
        std::string text = ErrorText(w);
        if (w) w->Release();
        if (error) error(text + "," + path);
      },
      nullptr, kCacheReadStallLimit, false, kMaxRetry, 0);
}

void FileLoader::GetAudioClipFromStreamingAsset(const std::string& url, AudioCallback callback,
                                                ErrorCallback error) {
  StartRoutine(ReadStreamingAudio(url, std::move(callback), std::move(error)));
}

engine::Routine FileLoader::ReadStreamingAudio(std::string url, AudioCallback callback,
                                               ErrorCallback error) {
  std::string path = GameUtils::GetStreamingAssetPathForWWW(url);
  auto w = engine::WebRequest::Get(path);
  // The wait holds a plain pointer: GCC 12 destroys a co_await temporary that owns a
  // shared_ptr twice.
  engine::WebRequest* pending = w.get();
  co_await engine::Until{[pending] { return pending->IsDone(); }};
  // The text is copied before Release and then tells the two failures apart: an empty one with no
  // clip means the file was read but not decoded. Unlike ReadLocalAudio, this routine sends both
  // to error.
  std::string failure = w->Error();
  w->Release();
  engine::AudioClipPtr clip = failure.empty() ? engine::AudioClipFromFile(path) : nullptr;
  if (!clip) {
    if (error) error(failure.empty() ? "cannot decode audio: " + path : failure);
    co_return;
  }
  if (callback) callback(clip);
}

// ---- maintenance ----

void FileLoader::RemoveCachedCopy(const std::string& relativePath) {
  std::error_code ec;
  if (std::filesystem::remove(FileUtilities::GetWritablePath(relativePath), ec)) {
    engine::Log::Warning("Removed a cached file that could not be decoded: " + relativePath);
  }
}

void FileLoader::ClearAllCache() {
  // The persistent folder also holds the player's profile: only the download cache goes.
  std::error_code ec;
  std::filesystem::remove_all(FileUtilities::GetWritablePath(LOCAL_CACHE_FOLDER_SONG), ec);
  // CachedReadAddress prefers the copy under the working directory, so leaving it would keep
  // serving old files after a clear.
  if (std::filesystem::is_directory(LOCAL_CACHE_FOLDER_SONG, ec)) {
    std::filesystem::remove_all(LOCAL_CACHE_FOLDER_SONG, ec);
  }
  // This also drops the song versions that CheckNeedToDownloadWithVersion reads, which count as 1
  // again, and the values GameRemoteSettings stored, whose properties fall back to the build's
  // defaults.
  engine::Settings::DeleteAll();
  engine::Settings::Save();
  engine::Log::Info("Clear all cache data on editor successfully");
}

}  // namespace kit
