// The profile records' behaviour: the coin and life properties and the login date.
#include "profile/UserData.h"

#include <algorithm>

void MetaData::coin(int value) {
  _curcoin = value;
  _changeCoinWithAnim = false;
  if (onCoinChange.HasListeners()) onCoinChange(false, value, value);
}

void MetaData::life(int value) {
  value = std::max(value, 0);
  // The next life counts from a rise, and from the moment lives first drop below full: while
  // lives are full the clock does not run, so an old moment would refund the life at once.
  const bool dropsFromFull = _curlife >= FULL_LIVES && value < FULL_LIVES;
  if (value > _curlife || dropsFromFull)
    timeLifeChange_JsonFormat = ToDateTimeText(DateTime::UtcNow());
  _curlife = value;
  if (onLifeChange.HasListeners()) onLifeChange();
}

DateLogin DateLogin::Of(DateTime moment) {
  LocalDate date = ToLocalDate(moment);
  DateLogin login;
  login.dayLogin = date.day;
  login.monthLogin = date.month;
  login.yearLogin = date.year;
  login.Timeoff = 0;
  return login;
}
