#pragma once

#include "ui/map_window/fake_map_host.h"
#include "ui/map_window/map_picture_cache.h"
#include "ui/map_window/map_window.h"

#include <memory>

namespace mobloc {

// The map window of one test function, over a fake host and a picture cache of its own: made
// in init(), gone in cleanup(), the window before what it uses.
struct TestMapWindowParts {
  std::unique_ptr<FakeMapHost> host;
  std::unique_ptr<MapPictureCache> pictures;
  std::unique_ptr<MapWindow> window;

  void Make() {
    host = std::make_unique<FakeMapHost>();
    pictures = std::make_unique<MapPictureCache>();
    window = std::make_unique<MapWindow>(*host, *pictures);
  }
  void Reset() {
    window.reset();
    pictures.reset();
    host.reset();
  }
};

}  // namespace mobloc
