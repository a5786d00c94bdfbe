// COM on the main thread as a single-threaded apartment, for the life of the program.
#pragma once

namespace zivora::host {

class ComApartment {
 public:
  // The result of the initialisation is ignored: Qt may already have set the apartment up.
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
};

}  // namespace zivora::host
