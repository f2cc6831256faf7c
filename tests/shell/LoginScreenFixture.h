#pragma once
// The login screen as the hub opens it: presented over a screen already in a window, laid out at
// the chosen device size, with a finger to tap it and a keyboard to type into it.
#include "WidgetsWindowFixture.h"

#include "platform/Button.h"
#include "platform/Storyboard.h"
#include "platform/TextField.h"
#include "platform/TouchSimulator.h"
#include "platform/ViewController.h"
#include "shell/LoginViewController.h"
#include "shell/core/CheckButton.h"

class LoginScreenFixture : public WidgetsWindowFixture {
protected:
    std::shared_ptr<LoginViewController> openLogin(ui::Size screen = {320, 568}) {
        ui::Screen::main().setSize(screen);
        showWindow();
        m_below = ui::ViewController::create();
        m_window->setRootViewController(m_below);
        auto login = std::dynamic_pointer_cast<LoginViewController>(
            ui::Storyboard::named("Main")->instantiateViewControllerWithIdentifier("loginStord"));
        EXPECT_NE(login, nullptr) << "the scene makes another class";
        m_below->presentViewController(login, false);
        m_window->layoutIfNeeded();
        return login;
    }

    // As on a phone, the screen is laid out (drawn) before a finger can land on it.
    std::shared_ptr<ui::View> tap(const ui::View& view) {
        m_window->layoutIfNeeded();
        return ui::TouchSimulator(m_window).tap(view);
    }

    // Taps the field and types into it.
    void fill(const std::shared_ptr<ui::TextField>& field, const QString& text) {
        tap(*field);
        ASSERT_TRUE(field->isFirstResponder());
        ASSERT_TRUE(ui::TouchSimulator::type(text));
    }

    // Fills the form, picks the role by tapping it and taps the login button.
    void logIn(const std::shared_ptr<LoginViewController>& login, const QString& name, const QString& password,
               bool schoolRole) {
        fill(login->username.lock(), name);
        fill(login->password.lock(), password);
        tap(schoolRole ? *login->checkButton2() : *login->checkButton1());
        tap(*login->loginBtn.lock());
    }

    std::shared_ptr<ui::ViewController> m_below;
};
