// Web requests through the browser's fetch (engine/io/WebRequest.web.cpp), in a real page:
// the smoke test serves these routes beside the build (web/serve.mjs) and opens tests.html. The
// outcomes are those the native tests expect of libcurl (tests/present/WebRequestTest.cpp).
#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/Routine.h"
#include "engine/io/WebRequest.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

std::string Url(const std::string& path) {
  static const std::string origin = emscripten_run_script_string("location.origin");
  return origin + path;
}

// Gives the browser its turn until the request is done (the fetch answers between turns). The
// bound is generous (a loaded machine): it is only there so a lost answer fails the test.
bool WaitFor(const std::shared_ptr<WebRequest>& r, int ms = 120000) {
  for (int waited = 0; !r->IsDone() && waited < ms; waited += 5) emscripten_sleep(5);
  return r->IsDone();
}

TEST(BrowserWebRequest, BodyErrorsAndRedirects) {
  auto ok = WebRequest::Get(Url("/test/hello"));
  auto big = WebRequest::Get(Url("/test/big"));
  auto missing = WebRequest::Get(Url("/test/missing"));
  auto moved = WebRequest::Get(Url("/test/moved"));
  // Port 9 (discard) has nothing listening on loopback here.
  auto refused = WebRequest::Get("http://127.0.0.1:9/x");
  EXPECT_FALSE(ok->IsDone());  // the answer comes in a later turn, never inside Get
  for (auto* r : {&ok, &big, &missing, &moved, &refused}) ASSERT_TRUE(WaitFor(*r)) << (*r)->Url();

  EXPECT_EQ(ok->Error(), "");
  EXPECT_EQ(ok->Text(), "hello, twin");
  EXPECT_EQ(ok->ResponseCode(), 200);
  EXPECT_FLOAT_EQ(ok->Progress(), 1);
  EXPECT_EQ(big->ByteCount(), 300000u);
  EXPECT_EQ(big->Bytes().size(), 300000u);

  EXPECT_EQ(missing->Error(), "HTTP error 404");
  EXPECT_EQ(missing->ResponseCode(), 404);
  EXPECT_EQ(missing->Text(), "no such page");

  EXPECT_EQ(moved->Text(), "hello, twin");

  EXPECT_EQ(refused->Error(), "network error: http://127.0.0.1:9/x");
  EXPECT_EQ(refused->ResponseCode(), 0);
  EXPECT_EQ(refused->Text(), "");

  ok->Release();
  EXPECT_EQ(ok->Text(), "");
}

TEST(BrowserWebRequest, OversizedBodiesFail) {
  WebRequest::Options small;
  small.maxBytes = 1000;
  auto r = WebRequest::Get(Url("/test/big"), small);
  ASSERT_TRUE(WaitFor(r));
  EXPECT_EQ(r->Error(), "response larger than 1000 bytes");
  EXPECT_EQ(r->Text(), "");
}

TEST(BrowserWebRequest, ReleaseAbortsARunningRequest) {
  auto r = WebRequest::Get(Url("/test/slow"));
  emscripten_sleep(100);
  ASSERT_FALSE(r->IsDone());
  r->Release();
  EXPECT_TRUE(r->IsDone());
  EXPECT_EQ(r->Error(), "request aborted");
  EXPECT_EQ(r->ResponseCode(), 0);
  // A request dropped while running: nothing may call back into it afterwards.
  WebRequest::Get(Url("/test/slow")).reset();
  auto after = WebRequest::Get(Url("/test/hello"));
  ASSERT_TRUE(WaitFor(after));
  EXPECT_EQ(after->Text(), "hello, twin");
  emscripten_sleep(200);
}

TEST(BrowserWebRequest, PackagedFilesAreReadInsideGet) {
  auto r = WebRequest::Get("/data/Missions.json");
  EXPECT_TRUE(r->IsDone());
  EXPECT_EQ(r->Error(), "");
  EXPECT_EQ(r->ResponseCode(), 200);
  EXPECT_NE(r->Text().find('{'), std::string::npos);
  EXPECT_EQ(WebRequest::Get(WebRequest::FileUrl("/data/Missions.json"))->Text(), r->Text());
  EXPECT_EQ(WebRequest::Get("/data/nothing.txt")->Error(), "file not found: /data/nothing.txt");
}

TEST(BrowserWebRequest, ARoutinePollsItFrameByFrame) {
  App app;
  Node* n = app.CreateNode("Loader");
  struct Poller : Component {};
  auto* c = n->AddComponent<Poller>();
  std::string got;
  int frames = 0;
  c->StartRoutine([](std::string url, std::string* out, int* count) -> Routine {
    auto req = WebRequest::Get(url);
    while (!req->IsDone()) {
      ++*count;
      co_await NextFrame{};
    }
    *out = req->Text();
    req->Release();
  }(Url("/test/hello"), &got, &frames));
  // Frames go on until the answer is in, within a generous real-time bound.
  const double deadline = emscripten_get_now() + 120000;
  while (got.empty() && emscripten_get_now() < deadline) {
    app.StepFrames(1, 1 / 60.f);
    emscripten_sleep(2);
  }
  EXPECT_EQ(got, "hello, twin");
  EXPECT_GE(frames, 1);
}

}  // namespace
