#pragma once
// An engine with an initialised ad network, run in steps of 1/8 s so that
// the network's times fall exactly on frames.

#include <cmath>

#include "engine_fixture.h"
#include "wf/ads/ad_network.h"
#include "wf/ads/ad_request.h"

namespace wf::ads::test {

class AdsFixture : public wf::test::EngineFixture {
 protected:
  static constexpr float kStep = 0.125f;

  void SetUp() override {
    start_engine();
    net = &engine->system<wf::ads::AdNetwork>();
    net->initialize("wf-app-0001");
  }
  void seconds(double s) { frames(static_cast<int>(std::lround(s / kStep)), kStep); }
  static AdRequest request() { return AdRequest::Builder().build(); }

  AdNetwork* net = nullptr;
};

}  // namespace wf::ads::test
