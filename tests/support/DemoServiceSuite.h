#pragma once
// A fixture `Base` run against the real jiaxiao-service with its demo data: one service for the
// whole suite, which is far quicker than one per test (its tests must leave the data as they
// found it, or not depend on it), pointed to by the app's base address. The suite skips when the
// build carries no service. For the app's own tests: `Base` is a fixture over the app's shell.
#include "ServiceProcess.h"
#include "shell/core/AppConfig.h"

#include <gtest/gtest.h>

template <class Base>
class DemoServiceSuite : public Base {
protected:
    static void SetUpTestSuite() {
        if (ServiceProcess::isAvailable()) s_service = new ServiceProcess(ServiceProcess::Options{.demo = true});
    }
    static void TearDownTestSuite() {
        delete s_service;
        s_service = nullptr;
    }
    void SetUp() override {
        if (!s_service) GTEST_SKIP() << "built without jiaxiao-service";
        Base::SetUp();
        AppConfig::overrideServiceBaseAddress(s_service->baseAddress());
    }

    static inline ServiceProcess* s_service = nullptr;
};
