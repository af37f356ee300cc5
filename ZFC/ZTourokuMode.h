// The modes of the record-maintenance selector 登録 / 修正 / 削除 (add, modify, delete),
// which are also the command ids of its three radio buttons.
#pragma once

constexpr int ZTOUROKU_ADD = 32830;     // 登録
constexpr int ZTOUROKU_MODIFY = 32831;  // 修正
constexpr int ZTOUROKU_DELETE = 32832;  // 削除
