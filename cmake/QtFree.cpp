// Compiled into every library that must not depend on Qt: with Qt's include
// folders out of its reach, no file of the library can include a Qt header,
// and linking Qt into it by mistake stops the build here.
#if __has_include(<QtCore/qglobal.h>)
#error "this library must not see Qt: it is used without a window system"
#endif
