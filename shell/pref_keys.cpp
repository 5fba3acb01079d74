#include "shell/pref_keys.h"

namespace game::keys {

std::string composite(std::string_view prefix, int number) {
  std::string key(prefix);
  key += std::to_string(number);  // a minus sign only for negatives; no leading zeros
  return key;
}

}  // namespace game::keys
