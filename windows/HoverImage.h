#pragma once
#include "toolkit/Events.h"
#include "toolkit/Image.h"

// The picture control of every window: an image that also tells when the pointer comes onto it and leaves it.
class TImg1 : public toolkit::Image {
  Q_OBJECT
 public:
  TImg1(QWidget* parent, const QString& name) : toolkit::Image(parent, name) {}

  toolkit::NotifyEvent OnMouseLeave;
  toolkit::NotifyEvent OnMouseEnter;

  void MouseEnterNotification() override {
    if (OnMouseEnter) OnMouseEnter(this);
  }
  void MouseLeaveNotification() override {
    if (OnMouseLeave) OnMouseLeave(this);
  }
};
