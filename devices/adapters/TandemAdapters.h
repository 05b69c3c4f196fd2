#pragma once

class TandemDeviceFactory;

// Gives the factory the makers of every adapter this library holds.
void registerTandemAdapters(TandemDeviceFactory &factory);
