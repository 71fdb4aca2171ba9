// The unqualified name of a type ("GameController" for Board::GameController), for nodes named
// after the component they carry.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

inline std::string DemangledName(const std::type_info& info) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(info.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(info.name());
}

template <typename T>
std::string ShortTypeName() {
  std::string full = DemangledName(typeid(T));
  size_t lt = full.find('<');
  size_t colon = full.rfind("::", lt == std::string::npos ? std::string::npos : lt);
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace engine
