#include "HVWorldView.h"

AHVWorldView::AHVWorldView()
{
	PrimaryActorTick.bCanEverTick = false;
	Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	SetRootComponent(Root);
}

AHVWorldView::~AHVWorldView() = default;

template <>
struct TReflection<AHVWorldView>
{
	static void Register(FReflectionBuilder& R)
	{
		R.Class<AHVWorldView, AActor>(TEXT("HVWorldView"))
			.Property<&AHVWorldView::Art>(TEXT("Art"), CPF_NativeAccessSpecifierPrivate)
			.Property<&AHVWorldView::Root>(TEXT("Root"), CPF_InstancedReference | CPF_NativeAccessSpecifierPrivate);
	}
};
static const FReflectionGroup GWorldViewGroup(TEXT("/Script/Hushvault"), &TReflection<AHVWorldView>::Register);
