// Native builds have no page to answer (see BrowserProbe.h).
#include "app/BrowserProbe.h"

void InstallBrowserProbe() {}
