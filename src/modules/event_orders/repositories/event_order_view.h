// One event order as every screen reads it: the order with its articles and payments, and what follows from them at a given moment.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/database/schema/tables/event_order_items_table.h"
#include "core/database/schema/tables/event_order_payments_table.h"
#include "core/database/schema/tables/event_orders_table.h"

namespace zivora::app {

// One article as the form edits it and hands it to the save.
struct EventOrderLine {
  std::optional<QString> productId;
  QString productName;
  double quantity = 1;
  double price = 0;
  std::optional<QString> note;

  bool operator==(const EventOrderLine&) const = default;
};

// Never changed once read; the payments by time of payment. Sums are made in centimes, so that
// payments that cover the total leave a balance of exactly 0.
struct EventOrderView {
  EventOrder order;
  std::vector<EventOrderItem> items;
  std::vector<EventOrderPayment> payments;

  // What an edit of the order replaces, as a form loaded it: the fields the form writes, then the
  // ids of the articles, sorted, which every save renews. Another till's save is told apart by it
  // whatever the clock, with no column of its own; a stage moved or a payment taken leaves it.
  QStringList version() const;
  double paid() const;
  // The total minus what was paid, never below 0.
  double balance() const;
  // "Gâteau, 2 × Plateau": an article of quantity exactly 1 by its name alone.
  QString itemsLabel() const;
  // Neither delivered nor cancelled.
  bool isOpen() const;
  // Open and due on the calendar day of `now`.
  bool isToday(const QDateTime& now) const;
  // Open and due on the calendar day after `now`'s.
  bool isTomorrow(const QDateTime& now) const;
  // Open, due before `now` and not due today.
  bool isLate(const QDateTime& now) const;
  bool needsAttention(const QDateTime& now) const;
};

}  // namespace zivora::app
