#include "missions/env_script.h"

namespace fr {

void EnvScript::Start() {
  if (!instance.Get()) {
    instance = Ref<EnvScript>(this);
    isCity = true;
  }
}

}  // namespace fr
