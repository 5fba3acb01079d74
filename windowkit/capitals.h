#pragma once
// The skin draws button captions and window titles in capitals.

#include <cctype>
#include <string>
#include <string_view>

namespace game {

inline std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace game
