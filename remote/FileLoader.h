// Text files and audio clips from the packaged folder, the download cache or a web server.
//
// An address is remote when it contains "http" (case-sensitive; nothing else is looked at). The
// cached copy of a remote address U is W/DownloadSongCache/N, W the persistent folder and N the
// valid name (GameUtils) of U's last path segment, query string included. A download is always
// written to the cache (on the worker thread) and then read back from there, so the caller gets
// what the cache holds. Every operation is frame-stepped on this component and calls back on
// the main thread; an absent error callback drops the failure.
//
// A cache name that comes out of the valid-name rule empty, "." or "..", or longer than 251
// bytes (255 less the atomic write's ".tmp") is refused with "Refused cache file name:
// <address>" and nothing is written.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SingletonComponent.h"
#include "engine/core/Routine.h"
#include "engine/platform/AudioDevice.h"
#include "remote/FileIOStage.h"
#include "remote/ResourceLoaderManager.h"

namespace kit {

class FileLoader : public SingletonComponent<FileLoader> {
 public:
  using TextCallback = std::function<void(const std::string&)>;
  using ErrorCallback = std::function<void(const std::string&)>;
  using AudioCallback = std::function<void(engine::AudioClipPtr)>;
  using SaveCallback = std::function<void(FileIOStage)>;

  static inline std::string LOCAL_CACHE_FOLDER_SONG = "DownloadSongCache";
  static inline std::string SONG_ID_CACHE_VERSION = "SONG_ID_CACHE_VERSION";
  static inline float DOWNLOAD_FILE_IN_GAME_TIME_OUT = 30;  // stall limit of every download

  // [Text] A fresh copy: a remote address is always downloaded; any other name is read from the
  // packaged folder (only callback is used).
  void GetNewConfig(const std::string& contentUrl, TextCallback callback, ErrorCallback error);
  // The cache first: a remote address with a cached copy is read from the cache, with no
  // network access; without one it is downloaded; other names come from the packaged folder.
  void GetConfigData(const std::string& contentUrl, TextCallback callback, ErrorCallback error);
  void ProcessDownloadServerConfigData(const std::string& contentUrl, TextCallback callback,
                                       ErrorCallback error);
  // The packaged copy's text (empty when it is missing); no error callback takes part.
  void GetConfigDataFromStreamingAsset(const std::string& url, TextCallback callback);
  void GetConfigDataFromLocalPath(const std::string& contentUrl, TextCallback callback,
                                  ErrorCallback error);

  static bool IsUrlForDownload(std::string_view url);
  // True when url is remote and its cached copy is missing (or its name is refused).
  bool CheckNeedToDownload(const std::string& url);
  // "DownloadSongCache/N" for a remote address, the last path segment for anything else.
  static std::string GetFileCachePath(std::string_view fileUrl);

  // [Audio] version is the wanted version, localVersion that of the packaged copy.
  void GetAudio(const std::string& audioUrl, int32_t version, int32_t localVersion, int32_t songID,
                AudioCallback callback, ErrorCallback error);
  bool CheckNeedToDownloadWithVersion(const std::string& url, const std::string& key,
                                      int32_t newVersion, int32_t localVersion, int32_t songId);
  void ProcessDownloadServerAudioSong(const std::string& audioUrl, AudioCallback callback,
                                      ErrorCallback error);
  void GetAudioFromLocalPath(const std::string& audioUrl, AudioCallback callback,
                             ErrorCallback error);
  void GetAudioClipFromStreamingAsset(const std::string& url, AudioCallback callback,
                                      ErrorCallback error);
  // The packaged clip "Songs/" + fileName without its extension; null when missing.
  void GetAudioClipFromResource(const std::string& fileName, AudioCallback callback,
                                ErrorCallback error);
  bool FileExistInResource(const std::string& fileName);

  // Deletes the download cache (in the persistent folder, and the editor copy beside the
  // working directory) and every stored setting. The profile files are kept.
  static void ClearAllCache();

  // Writes bytes to fullPathFile on the background worker, then calls callback on the main
  // thread with OK or SaveFileException.
  void RoutineThreadSaveFiles(std::string bytes, const std::string& fullPathFile,
                              SaveCallback callback);

  // [Shared with the image loader] The text after the last "/" (the whole text without one).
  static std::string LastPathSegment(std::string_view url);
  // The cache file name of a remote address; false when the valid name is refused.
  static bool CacheFileName(std::string_view url, std::string* name);
  static std::string RefusedNameMessage(std::string_view url);
  // Deletes a cached copy (a path relative to the persistent folder) whose bytes could not be
  // decoded, so that the next ask downloads it again; logs a warning when one was removed.
  static void RemoveCachedCopy(const std::string& relativePath);
  // Downloads url into the cache (stall limit 30, three retries), saves it on the worker and
  // then runs then(); a failed download gives error("DownloadDataFile File failed:" + the
  // request's error), a failed save error(saveFailedMessage).
  void DownloadToCache(const std::string& url, std::function<void()> then, ErrorCallback error,
                       std::string saveFailedMessage);

 private:
  engine::Routine ReadStreamingAsset(std::string url, TextCallback callback);
  engine::Routine ReadLocalPath(std::string contentUrl, TextCallback callback, ErrorCallback error);
  engine::Routine ReadLocalAudio(std::string audioUrl, AudioCallback callback, ErrorCallback error);
  engine::Routine ReadStreamingAudio(std::string url, AudioCallback callback, ErrorCallback error);
};

// The cached-read address of a relative cache path P: "file://" + P when a file exists at P
// relative to the working directory, else "file://" + W + "/" + P.
std::string CachedReadAddress(const std::string& relativeCachePath);

}  // namespace kit
