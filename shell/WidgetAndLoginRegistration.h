#pragma once
// Enters the shared widgets' and the login screen's classes (JXView, LoginViewController), with
// their outlets and actions, for the storyboard and the nibs.
void registerWidgetAndLoginClasses();
