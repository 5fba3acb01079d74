#pragma once
// What an advert is loaded with. The game asks for adverts without keywords
// or extras, so a request built from an empty builder carries nothing; every
// load takes a fresh one.

namespace wf::ads {

class AdRequest {
 public:
  class Builder {
   public:
    AdRequest build() const { return AdRequest(); }
  };

 private:
  AdRequest() = default;
};

}  // namespace wf::ads
