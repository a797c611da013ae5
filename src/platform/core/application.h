#pragma once

#include <QString>

namespace platform {

// What the suite's code reads from the application object: its tag (the current company code)
// and its title. One per process.
class Application
{
public:
    static int tag() { return s_tag; }
    static void setTag(int company) { s_tag = company; }
    static const QString& title() { return s_title; }
    static void setTitle(const QString& title) { s_title = title; }

private:
    static inline int s_tag = 0;
    static inline QString s_title;
};

} // namespace platform
