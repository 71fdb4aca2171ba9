/*
 * Asks the platform for its current reachability and counts either kind of network as online; no
 * request is sent, so a server may still be out of reach.
 */
#include "ui/Utilities.h"

#include "engine/platform/Application.h"

bool Utilities::IsInternetAvailable() {
  using engine::NetworkReachability;
  NetworkReachability r = engine::Application::InternetReachability();
  return r == NetworkReachability::ViaLocalAreaNetwork ||
         r == NetworkReachability::ViaCarrierDataNetwork;
}
