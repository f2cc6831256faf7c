#pragma once
// The staff's screens show students' names and phones. Once the sign-in is forgotten (the service
// refused it, as after its restart, or the store was cleared), such a screen forgets its rows, so
// that nothing a signed-out account was shown stays drawn.
#include "platform/ViewController.h"
#include "shell/core/SignInStore.h"
#include "shell/core/WeakAction.h"

// `forget` runs on the screen at each sign-out for as long as the screen lives.
template <class Screen>
void forgetRowsOnSignOut(Screen& screen, void (Screen::*forget)()) {
    SignInStore::whenForgotten(screen.ui::ViewController::shared_from_this(), weakAction(screen, forget));
}
