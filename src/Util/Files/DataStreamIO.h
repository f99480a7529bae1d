#pragma once

#include "Util/Object/Exception.h"

namespace Util::Exception
{

/// The failure of a `DataStream` operation, whatever the stream is made of.
class DataStreamIO : public ::Exception::Base
{
public:
    using Base::Base;

    String GetDescription() const override;
};

} // namespace Util::Exception
