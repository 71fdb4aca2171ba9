// Date-time texts and the time helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "profile/DateTime.h"
#include "profile/TimeService.h"

using namespace std::chrono_literals;

namespace {
// 2026-12-22 10:00:00 UTC.
constexpr int64_t NOW_UNIX = 1'797'933'600;
}  // namespace

// The clock is pinned to 10:00 UTC on a device two hours ahead, so a reader that mixed up local
// and UTC ticks would miss by whole hours. A stored text is one signed decimal number that carries
// the ticks in its low bits and the kind in its top two bits.
TEST(DateTimeText, StoredFormOfMoments) {
  engine::ScopedFakeClock clock(engine::MakeUtc(2026, 12, 22, 10), 2h);
  DateTime now = DateTime::UtcNow();
  EXPECT_EQ(now.UnixSeconds(), NOW_UNIX);
  EXPECT_EQ(now.Ticks, DateTime::UNIX_EPOCH_TICKS + NOW_UNIX * DateTime::TICKS_PER_SECOND);

  // Kind 2 (local) over the UTC ticks: the top bit set, so the number is negative.
  std::string text = ToDateTimeText(now);
  // The bit is set in unsigned arithmetic, and the result is then read as signed so that to_string
  // prints the minus sign.
  EXPECT_EQ(text, std::to_string(static_cast<int64_t>(static_cast<uint64_t>(now.Ticks) |
                                                      (uint64_t{1} << 63))));
  EXPECT_EQ(text[0], '-');
  EXPECT_EQ(ParseDateTimeText(text), now);

  // The same instant stays the same when the device moves to another offset.
  clock.Advance(0s);
  // This replaces both the time and the offset of the running fake clock. The offset of -5 h stays
  // in force for the rest of the test, which the unspecified-kind check below depends on.
  engine::Clock::SetFake(engine::MakeUtc(2026, 12, 22, 10), -5h);
  EXPECT_EQ(ParseDateTimeText(text), now);

  // Other kinds: UTC ticks, and unspecified ticks read as local wall-clock time.
  int64_t utcKind = now.Ticks | (int64_t{1} << 62);
  // Bit 62 marks UTC ticks, so the offset of -5 h must not shift them.
  EXPECT_EQ(ParseDateTimeText(std::to_string(utcKind)), now);
  // With no kind bits the ticks mean 10:00 on the wall clock. At -5 h that is 15:00 UTC, hence the
  // five hours added.
  EXPECT_EQ(ParseDateTimeText(std::to_string(now.Ticks)),
            DateTime{now.Ticks + 5 * 3600 * DateTime::TICKS_PER_SECOND});

  // "0" is the earliest moment: year 1 in local time.
  EXPECT_EQ(ParseDateTimeText(EARLIEST_DATE_TIME_TEXT), DateTime::Earliest());
  EXPECT_LT(*ParseDateTimeText("0"), now);
}

TEST(DateTimeText, TextsThatNameNoMoment) {
  engine::ScopedFakeClock clock(engine::MakeUtc(2026, 12, 22, 10));
  // The twenty nines have more digits than int64_t can hold, so overflow must be refused rather
  // than wrapped. "12x" and "1.5" show that a valid leading number is not enough.
  for (const char* text : {"", " ", "abc", "12x", "1.5", "99999999999999999999",
                           "3155378976000000000" /* past year 9999 */}) {
    EXPECT_FALSE(ParseDateTimeText(text)) << text;
  }
  DateTime fallback{42};
  EXPECT_EQ(ParseDateTimeTextOr("", fallback), fallback);
  // Blanks around a number are ignored, although a blank on its own names no moment.
  EXPECT_EQ(ParseDateTimeText(" 0 "), DateTime::Earliest());
}

TEST(DateTimeText, LocalMomentsNearYearOneSurviveTheRoundTrip) {
  // East of UTC, local midnight of year 1 is an instant before tick 0.
  engine::ScopedFakeClock clock(engine::MakeUtc(2026, 12, 22, 10), 3h);
  DateTime earliest = DateTime::Earliest();
  // At +3 h the ticks are -3 * 3600 * 10,000,000 = -108,000,000,000. This must be negative, or the
  // round trip below would not cover the case.
  ASSERT_LT(earliest.Ticks, 0);
  EXPECT_EQ(ParseDateTimeText(ToDateTimeText(earliest)), earliest);
}

TEST(DateTimeText, LocalDates) {
  engine::ScopedFakeClock clock(engine::MakeUtc(2026, 12, 31, 23, 30), 1h);
  // 23:30 UTC on 31 December plus one hour is 00:30 on 1 January, so the offset has to carry
  // through the hour, day, month and year.
  LocalDate date = ToLocalDate(DateTime::UtcNow());
  EXPECT_EQ(date.year, 2027);
  EXPECT_EQ(date.month, 1);
  EXPECT_EQ(date.day, 1);
  EXPECT_EQ(date.hour, 0);
  EXPECT_EQ(date.minute, 30);
}

TEST(TimeService, TimeStamps) {
  engine::ScopedFakeClock clock(engine::MakeUtc(2026, 12, 22, 10), 2h);
  // Both stamps count UTC seconds, so the offset of +2 h must not show in either of them.
  EXPECT_EQ(TimeService::GetLocalTimeStamp(), NOW_UNIX);
  EXPECT_EQ(TimeService::GetCurrentTimeStamp(), NOW_UNIX);
  // Local midnight at +2 h is 22:00 UTC of the day before.
  EXPECT_EQ(TimeService::GetTimeStampBeginDay(), NOW_UNIX - 12 * 3600);
  engine::Clock::SetFake(engine::MakeUtc(2026, 12, 22, 23), 2h);  // already the 23rd locally
  // 23:00 UTC is 01:00 on the 23rd at +2 h. That day began at 22:00 UTC on the 22nd, twelve hours
  // after NOW_UNIX.
  EXPECT_EQ(TimeService::GetTimeStampBeginDay(), NOW_UNIX + 12 * 3600);

  EXPECT_EQ(TimeService::UnixTimestampToDateTime(NOW_UNIX), DateTime::FromUnixSeconds(NOW_UNIX));
  // 1.00000005 s is 10,000,000.5 ticks, and the extra half tick must not show up in the result.
  EXPECT_EQ(TimeService::UnixTimestampToDateTime(1.00000005).Ticks,
            DateTime::UNIX_EPOCH_TICKS + 10'000'000);
  EXPECT_EQ(TimeService::UnixTimestampToDateTime(-1.5).Ticks,
            DateTime::UNIX_EPOCH_TICKS - 15'000'000);
}

TEST(TimeService, Formatters) {
  // The three formatters differ in detail. The first never pads, the second pads minutes and
  // seconds below one hour, and the third also keeps the seconds between one hour and one day.
  // 605.9 shows that fractions are cut off, not rounded. In the last row a part below 10 gets a
  // leading 0, so -1 becomes "0-1".
  const struct {
    double seconds;
    const char *span, *modify, *modify2;
  } cases[] = {
      {59, "0m : 59s", "00:59", "00:59"},
      {65, "1m : 5s", "01:05", "01:05"},
      {600, "10m : 0s", "10:00", "10:00"},
      {605.9, "10m : 5s", "10:05", "10:05"},
      {3725, "1h : 2m", "1h:2m", "1:02:05"},
      {36000 + 11 * 60 + 12, "10h : 11m", "10h:11m", "10:11:12"},
      {25 * 3600, "1d : 1h", "1d:1h", "1d:1h"},
      {0, "0m : 0s", "00:00", "00:00"},
      {-65, "-1m : -5s", "0-1:0-5", "0-1:0-5"},  // parts of a negative span are negative
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeService::FormatTimeSpan(c.seconds), c.span) << c.seconds;
    EXPECT_EQ(TimeService::FormatTimeSpanModify(c.seconds), c.modify) << c.seconds;
    EXPECT_EQ(TimeService::FormatTimeSpanModify2(c.seconds), c.modify2) << c.seconds;
  }
  // Out-of-range input saturates instead of overflowing.
  EXPECT_EQ(TimeService::FormatTimeSpanModify(1e300), "10675199d:2h");
  // NaN has no ordering, so a plain range clamp would not catch it; it has to come out as a zero
  // span.
  EXPECT_EQ(TimeService::FormatTimeSpanModify(std::nan("")), "00:00");
  EXPECT_FLOAT_EQ(TimeService::FRAME_SEC, 0.0199999996f);
}

TEST(TimeService, ParseDate) {
  engine::ScopedFakeClock clock(engine::MakeUtc(2026, 12, 22, 10), 1h);
  const int64_t MIDNIGHT_LOCAL = NOW_UNIX - 10 * 3600 - 3600;  // 2026-12-22 00:00 at +1 h
  // Texts without a zone are local time at +1 h, so 11:00 equals NOW_UNIX, while the trailing Z
  // makes 10:00 the same instant. 1:30 PM is 12:30 UTC, 2.5 h or 9000 s later. -1 marks a text
  // that was refused.
  const struct {
    const char* text;
    int64_t expected;
  } cases[] = {
      {"2026-12-22", MIDNIGHT_LOCAL},
      {"2026/12/22", MIDNIGHT_LOCAL},
      {"12/22/2026", MIDNIGHT_LOCAL},
      {" December 22, 2026 ", MIDNIGHT_LOCAL},
      {"22 Dec 2026", MIDNIGHT_LOCAL},
      {"2026-12-22 11:00", NOW_UNIX},
      {"2026-12-22T11:00:00", NOW_UNIX},
      {"2026-12-22T10:00:00Z", NOW_UNIX},
      {"12/22/2026 11:00:00 AM", NOW_UNIX},
      {"12/22/2026 1:30 PM", NOW_UNIX + 9000},
      {"12/22/26", MIDNIGHT_LOCAL},
      {"not a date", -1},
      {"", -1},
      {"2026-02-30", -1},
      {"13/01/2026", -1},
      {"2026-12-22 25:00", -1},
      {"12/22/2026 0:30 PM", -1},
      {"2026-12-22 garbage", -1},
  };
  for (const auto& c : cases) {
    // A fresh capture for each row keeps the error count below to that row alone.
    engine::LogCapture log;
    EXPECT_EQ(TimeService::ParseDate(c.text), c.expected) << c.text;
    if (c.expected == -1) {
      EXPECT_TRUE(log.Contains("Unable to convert '" + std::string(c.text) + "' to a date."))
          << c.text;
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    }
  }
  engine::LogCapture log;
  // Success is logged too, with the date rewritten in one fixed form that includes the seconds.
  TimeService::ParseDate("12/22/2026 1:30 PM");
  EXPECT_TRUE(log.Contains("Converted '12/22/2026 1:30 PM' to 12/22/2026 1:30:00 PM."));
}
