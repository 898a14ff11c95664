#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

namespace lumbra {

/// Keeps the windows alive during long work on their thread without letting anything interfere with it. While it lives,
/// `Poll` lets windows paint and holds back the user's input, which is delivered after the work has ended.
class InputDeferral final : public QObject {
 public:
  InputDeferral();
  ~InputDeferral() override;

  /// Whether it is time to `Poll`. Short work never gets that far.
  bool IsDue() const;
  void Poll();

  /// The user pressed a key or a button, turned the wheel or closed a window.
  bool interrupted() const { return escaped_ || !held_.empty(); }
  bool escaped() const { return escaped_; }

 private:
  struct HeldEvent {
    QPointer<QObject> receiver;
    std::shared_ptr<QEvent> event;
  };

  bool eventFilter(QObject* receiver, QEvent* event) override;

  QElapsedTimer since_poll_;
  std::vector<HeldEvent> held_;
  bool escaped_ = false;
};

}  // namespace lumbra
