#pragma once

namespace Zentrik::Common {

class BinSerializer;

// A record: one sequence of serializer calls serves both directions; the serializer's mode decides
// whether each call writes the field or reads into it.
class IDataSerializable {
public:
    virtual ~IDataSerializable() = default;
    virtual void Serialize(BinSerializer& serializer) = 0;

protected:
    IDataSerializable() = default;
    IDataSerializable(const IDataSerializable&) = default;
    IDataSerializable& operator=(const IDataSerializable&) = default;
};

}  // namespace Zentrik::Common
