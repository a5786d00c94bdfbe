// The reload of this till's open cash session that the main shell starts when it opens.
#pragma once

namespace zivora {

// Found in the service container under this type once the cash register exists.
class CashSessionRefresh {
 public:
  virtual ~CashSessionRefresh() = default;
  // Starts reading this till's open cash session and returns without waiting for it.
  virtual void refresh() = 0;
};

}  // namespace zivora
