#pragma once
// The match's rules on the wire: the host sends its new rules, the server passes them on
// and every client takes them as the match's rules. The layout is GameRules::Fields.
#include "foundation/game_rules.h"
#include "net/record.h"

namespace net {

class GameRulesData : public Record<GameRulesData> {
 public:
  GameRulesData() = default;
  explicit GameRulesData(foundation::GameRules rules) : rules(rules) {}

  template <class Archive, class Self>
  static void Fields(Archive& archive, Self& self) {
    foundation::GameRules::Fields(archive, self.rules);
  }

  foundation::GameRules rules;
};

}  // namespace net
