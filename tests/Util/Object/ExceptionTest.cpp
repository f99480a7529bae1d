/*
 * Checks the text an exception gives of itself and the source position that Throw records.
 */
#include "Util/Object/Exception.h"

#include <gtest/gtest.h>

TEST(Exception, DescribesItselfWithTheThrowSite)
{
    EXPECT_EQ(Exception::Base("a\nb").GetDescription(), "Base:\n\ta\nb\n\t (-1): Thrown, GetLastError(): 0\n");

    // Throw must stay exactly three lines below, or this number has to change.
    const int throwLine = __LINE__ + 3;
    try
    {
        Exception::Throw(Exception::Base("Failed"));
    }
    catch (const Exception::Base& exception)
    {
        EXPECT_TRUE(exception.m_strFile.EndsWith("ExceptionTest.cpp"));
        EXPECT_EQ(exception.m_nLine, throwLine);
        EXPECT_EQ(exception.m_nCode, 0);
    }
}
