// Whether the device has a way out to the network, for Application::InternetReachability.
// Natively: a network interface other than loopback is up and running
// (NetworkInterfaces.cpp); in the browser: navigator.onLine (NetworkInterfaces.web.cpp).
#pragma once

namespace engine {

bool AnyNetworkInterfaceUp();

}  // namespace engine
