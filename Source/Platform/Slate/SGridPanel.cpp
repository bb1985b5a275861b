/*
 * Lays children out in a grid whose line sizes come from the children alone, so spare room in the
 * allotted area does not stretch it. ComputeDesiredSize fills ColumnWidths and RowHeights, and
 * OnArrangeChildren turns them into cell offsets and areas, so measuring has to come before
 * arranging.
 */
#include "SGridPanel.h"

SGridPanel::FGridSlot SGridPanel::Slot(int32 Column, int32 Row)
{
	FGridSlot S;
	// Negative positions become 0, as the position is later used as an array index.
	S.Column = FMath::Max(0, Column);
	S.Row = FMath::Max(0, Row);
	return S;
}

namespace
{
// Sizes the lines (columns or rows) so every child fits: single-line children
// first, then spanning children spread their excess evenly.
template <typename StartOf, typename SpanOf, typename SizeOf>
void SizeLines(const TPanelSlots<SGridPanel::FGridSlot>& Slots, TArray<float>& Lines, StartOf Start, SpanOf Span, SizeOf Size)
{
	int32 Count = 0;
	for (const SGridPanel::FGridSlot& S : Slots)
	{
		// Collapsed children count here too, so their lines exist, but with size 0 if nothing else
		// needs them.
		Count = FMath::Max(Count, Start(S) + Span(S));
	}
	Lines.Reset();
	Lines.SetNum(Count);
	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		for (const SGridPanel::FGridSlot& S : Slots)
		{
			// Pass 0 takes children that span one line and pass 1 the rest, so spans see the
			// finished single-line sizes.
			if (S.IsCollapsed() || (Span(S) > 1) != (Pass == 1))
			{
				continue;
			}
			const float Needed = Size(S.DesiredSizeWithPadding());
			float Have = 0.0f;
			for (int32 i = Start(S); i < Start(S) + Span(S); ++i)
			{
				Have += Lines[i];
			}
			if (Needed > Have)
			{
				// With columns of 30 and 50 and a two-column child needing 100, each column gains
				// (100 - 80) / 2 = 10 and they become 40 and 60.
				const float Extra = (Needed - Have) / float(Span(S));
				for (int32 i = Start(S); i < Start(S) + Span(S); ++i)
				{
					Lines[i] += Extra;
				}
			}
		}
	}
}

float Sum(const TArray<float>& Lines, int32 Start, int32 Count)
{
	float Total = 0.0f;
	// Stopping at the array's end covers a slot added since the last measuring, whose lines may
	// not exist yet.
	for (int32 i = Start; i < Start + Count && i < Lines.Num(); ++i)
	{
		Total += Lines[i];
	}
	return Total;
}
}

FVector2D SGridPanel::ComputeDesiredSize(float) const
{
	SizeLines(
		Slots, ColumnWidths, [](const FGridSlot& S) { return S.Column; }, [](const FGridSlot& S) { return S.NumColumns; },
		[](const FVector2D& V) { return float(V.X); });
	SizeLines(
		Slots, RowHeights, [](const FGridSlot& S) { return S.Row; }, [](const FGridSlot& S) { return S.NumRows; },
		[](const FVector2D& V) { return float(V.Y); });
	return FVector2D(Sum(ColumnWidths, 0, ColumnWidths.Num()), Sum(RowHeights, 0, RowHeights.Num()));
}

void SGridPanel::OnArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	for (const FGridSlot& S : Slots)
	{
		if (S.IsCollapsed())
		{
			continue;
		}
		const FVector2D Offset(Sum(ColumnWidths, 0, S.Column), Sum(RowHeights, 0, S.Row));
		const FVector2D Area(Sum(ColumnWidths, S.Column, S.NumColumns), Sum(RowHeights, S.Row, S.NumRows));
		ArrangedChildren.AddWidget(S.Widget.Get(), HVSlateLayout::AlignChild(AllottedGeometry, Offset, Area,
													   S.Widget->GetDesiredSize(), S.HAlignment, S.VAlignment, S.SlotPadding));
	}
}
