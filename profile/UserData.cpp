// The profile records' behaviour: the coin and life properties and the login date.
#include "profile/UserData.h"

void MetaData::coin(int value) {
  _curcoin = value;
  _changeCoinWithAnim = false;
  if (onCoinChange.HasListeners()) onCoinChange(false, value, value);
}

void MetaData::life(int value) {
  if (value > _curlife) timeLifeChange_JsonFomat = ToDateTimeText(DateTime::UtcNow());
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
