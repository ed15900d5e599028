# Headers every translation unit of a kind parses: precompiled once per library and once per
# kind of test suite. They are the standard library, and for widget code QtCore, QtGui and
# QtWidgets; our own headers change too often to be worth it. Core code keeps Qt out of its
# precompiled header: Qt's keyword macros (slots, signals, emit) would reach every file.
set(ORVAN_PCH_CORE
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <functional> <map>
  <memory> <mutex> <optional> <span> <string> <string_view> <thread> <vector>)
set(ORVAN_PCH_UI
  <QByteArray> <QObject> <QString> <QStringList> <QColor> <QEvent> <QFont> <QFontMetrics> <QImage> <QKeyEvent> <QMouseEvent> <QPainter>
  <QPaintEvent> <QPixmap> <QRegion> <QTimer> <QWidget>)
set(ORVAN_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)
